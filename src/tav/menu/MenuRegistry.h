// Puts the screens and dialogs of the main menu, its option dialogs and the mission lists into the
// screen registry. Main calls registerStates() at start-up; the rest of the game opens them by
// class name.
#pragma once

namespace tav {

class MenuRegistry {
public:
    static void registerStates();
};

} // namespace tav
