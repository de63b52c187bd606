// Puts the screens and dialogs of guilds, their members, the chat board and the flag editor into
// the screen registry. Main calls registerStates() at start-up; the rest of the game opens them by
// class name.
#pragma once

namespace tav {

class GuildRegistry {
public:
    static void registerStates();
};

} // namespace tav
