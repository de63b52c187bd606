// Puts the screens of the title folder into the screen registry. Main calls registerStates() at
// start-up.
#pragma once

namespace tav {

class TitleRegistry {
public:
    // The title screen by its class name.
    static void registerStates();
};

} // namespace tav
