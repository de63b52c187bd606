// Puts the screens and dialogs of the talk player, the stand-alone talk screen and the battle intro
// and outro demos into the screen registry. Main calls registerStates() at start-up; the rest of
// the game opens them by class name.
#pragma once

namespace tav {

class TalkRegistry {
public:
    static void registerStates();
};

} // namespace tav
