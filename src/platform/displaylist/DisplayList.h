// The display-list framework: a stage of display objects drawn on the engine's GPU context once a
// frame, between the engine's two drawing layers. It runs no loop of its own.
#pragma once

#include "platform/displaylist/DisplayContainer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/process/ProcessReset.h"

#include <memory>

namespace plat {

class DisplayRenderer;

class DisplayList {
public:
    // A stage of canvasWidth x canvasHeight canvas pixels, shown in the whole back buffer until
    // setViewport says otherwise.
    DisplayList(GpuContext& gpu, float canvasWidth, float canvasHeight);
    ~DisplayList();
    DisplayList(const DisplayList&) = delete;
    DisplayList& operator=(const DisplayList&) = delete;

    // Where the canvas lands in the back buffer, in device pixels (this carries the zoom).
    void setViewport(float x, float y, float width, float height);
    GpuContext& gpu() const { return gpu_; }
    // The top-level container.
    const std::shared_ptr<DisplayContainer>& stage() const { return stage_; }

    // Draws the stage over what the back buffer holds. Afterwards the back buffer is the target
    // again with its whole viewport, the blend is the default premultiplied one and there is no
    // scissor; the bound program is the list's own, so the engine binds its program again.
    // A filter picture the GPU cannot provide fails with an error naming "Error #3675".
    void render();
    // Draw calls of the last render.
    uint32_t lastDrawCalls() const;

    // Disposes the stage and frees the list's GPU objects; render then does nothing.
    void dispose();
    bool disposed() const { return disposed_; }

    // The framework the game runs (one at a time): start replaces a running one.
    static DisplayList& start(GpuContext& gpu, float canvasWidth, float canvasHeight);
    // The running framework, or nullptr before start and after shutdown.
    static DisplayList* current();
    static void shutdown();
    // Whether textures keep their pictures to upload them again after a lost context (off on
    // platforms that restart instead).
    static void setHandleLostContext(bool handle);
    static bool handlesLostContext();
    static void resetForTests();
    static inline const ProcessReset processReset{&resetForTests};

private:
    GpuContext& gpu_;
    float canvasWidth_;
    float canvasHeight_;
    float viewX_ = 0, viewY_ = 0, viewWidth_ = -1, viewHeight_ = -1;
    std::shared_ptr<DisplayContainer> stage_;
    std::unique_ptr<DisplayRenderer> renderer_;
    bool disposed_ = false;
};

} // namespace plat
