// Puts the screens and dialogs of the gacha draws and their shows into the screen registry. Main
// calls registerStates() at start-up; the rest of the game opens them by class name.
#pragma once

namespace tav {

class GachaRegistry {
public:
    static void registerStates();
};

} // namespace tav
