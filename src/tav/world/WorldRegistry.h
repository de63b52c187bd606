// Puts the screens and dialogs of the world map, the stage start, the arrival dialogs and the
// challenge cubes into the screen registry. Main calls registerStates() at start-up; the rest of
// the game opens them by class name.
#pragma once

namespace tav {

class WorldRegistry {
public:
    static void registerStates();
};

} // namespace tav
