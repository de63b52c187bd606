// Puts the screens and dialogs of the main menu, its option dialogs and the mission lists into the
// screen registry. Main calls registerStates() at start-up; the rest of the game opens them by
// class name.
#pragma once

#include "platform/process/ProcessReset.h"

namespace tav {

class MenuRegistry {
public:
    // Also installs the list that the message dialog of new daily missions shows.
    static void registerStates();
    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};
};

} // namespace tav
