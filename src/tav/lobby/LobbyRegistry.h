// Puts the screens and dialogs of the ranked match lobby and the raid lobby into the screen
// registry. Main calls registerStates() at start-up; the rest of the game opens them by class name.
#pragma once

namespace tav {

class LobbyRegistry {
public:
    static void registerStates();
};

} // namespace tav
