// The game's fixed canvas, in canvas pixels: every layout is written for it, and the engine fits it
// into the window or screen with one uniform zoom and letterbox bars.
#pragma once

namespace plat {

struct CanvasSize {
    static constexpr int width = 1136;
    static constexpr int height = 640;
};

} // namespace plat
