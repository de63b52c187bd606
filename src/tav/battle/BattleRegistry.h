// Puts the screens and dialogs of the battle screen with its flow, cards, HUD and the modes of each
// kind of battle, the field and its robos, the skill moves and the result screens into the screen
// registry. Main calls registerStates() at start-up; the rest of the game opens them by class name.
#pragma once

namespace tav {

class BattleRegistry {
public:
    static void registerStates();
};

} // namespace tav
