// One headless window with a GL context for all render tests of a test program.
#pragma once

#include "platform/app/sdl/SdlAppRuntime.h"
#include "platform/gpu/GpuContext.h"

#include <cstdint>
#include <vector>

namespace strelltest {

// The shared offscreen runtime, opened on first use.
plat::SdlAppRuntime& offscreenRuntime();
// Whether this process has opened it: the GL driver's threads and allocations outlive the tests,
// so such a process skips the leak check at its end.
bool offscreenRuntimeOpened();
// Its GPU context with a back buffer of the given size.
plat::GpuContext& offscreenGpu(int backWidth = 64, int backHeight = 64);

// RGBA of one pixel of a top-down RGBA buffer.
struct Rgba {
    int r, g, b, a;
};
Rgba pixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y);
// Whether every channel is within `tolerance` of the expected value.
bool near(Rgba actual, Rgba expected, int tolerance = 2);

} // namespace strelltest
