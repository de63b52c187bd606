// Puts the screens and dialogs of the mail lists, mail between players and the system mails into
// the screen registry. Main calls registerStates() at start-up; the rest of the game opens them by
// class name.
#pragma once

namespace tav {

class MailRegistry {
public:
    static void registerStates();
};

} // namespace tav
