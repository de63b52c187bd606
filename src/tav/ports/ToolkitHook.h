// The engine's calls into the toolkit beside it: its sounds are the sound manager's, updated once
// a frame and held while the application is in the background.
#pragma once

#include "zokr/ZoHooks.h"

namespace tav {

class ToolkitHook : public zokr::ZoToolkitHook {
public:
    // The bitmap toolkit keeps no clock or bitmap cache of its own; those two do nothing.
    void setClock(uint32_t now, double elapsedSeconds) override {}
    void updateSounds() override;
    void pauseSounds() override;
    void resumeSounds() override;
    void clearBitmapCache() override {}
};

} // namespace tav
