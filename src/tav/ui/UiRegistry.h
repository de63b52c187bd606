// Puts the kit's dialogs that other packages open by class name into the screen registry. Main
// calls registerStates() at start-up.
#pragma once

namespace tav {

class UiRegistry {
public:
    static void registerStates();
};

} // namespace tav
