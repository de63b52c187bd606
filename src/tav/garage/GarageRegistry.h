// Puts the screens and dialogs of deck editing, the card list, the robo detail screen, selling,
// combining and evolving into the screen registry. Main calls registerStates() at start-up; the
// rest of the game opens them by class name.
#pragma once

namespace tav {

class GarageRegistry {
public:
    static void registerStates();
};

} // namespace tav
