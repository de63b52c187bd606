// The engine's calls into the display-list framework: whether it runs, its render inside the
// frame and its disposal when the game restarts after a lost context.
#pragma once

#include "platform/displaylist/DisplayList.h"
#include "platform/gpu/GpuContext.h"
#include "zokr/ZoHooks.h"

namespace tav {

class DisplayListHook : public zokr::ZoDisplayListHook {
public:
    bool isRunning() const override;
    void render() override;
    void dispose() override;

    // Starts the framework on the engine's GPU context: a canvas of width x height canvas pixels
    // shown in (0, 0, width x zoom, height x zoom) of the back buffer. It keeps its pictures for a
    // lost context wherever the engine repairs one in place.
    static plat::DisplayList& start(plat::GpuContext& gpu, double width, double height, double zoom);
};

} // namespace tav
