/*
 * Keeps one headless runtime for the whole process and gives render tests its GPU context at the
 * size they ask for. The runtime is made on the first request and shared afterwards, so tests also
 * share the back buffer and its size. The pixel helpers work on buffers already read back and need
 * no context.
 */
#include "support/OffscreenGpu.h"

#include <cstdlib>
#include <memory>

namespace strelltest {

namespace {
bool opened = false;
}

bool offscreenRuntimeOpened()
{
    return opened;
}

// The flag is raised before the runtime is built, so a failed attempt counts as opened too.
plat::SdlAppRuntime& offscreenRuntime()
{
    static std::unique_ptr<plat::SdlAppRuntime> runtime = [] {
        opened = true;
        plat::SdlAppRuntime::Options options;
        options.headless = true;
        options.width = 256;
        options.height = 256;
        return std::make_unique<plat::SdlAppRuntime>(options);
    }();
    return *runtime;
}

plat::GpuContext& offscreenGpu(int backWidth, int backHeight)
{
    plat::GpuContext& gpu = *offscreenRuntime().gpu();
    if (gpu.backBufferWidth() != backWidth || gpu.backBufferHeight() != backHeight)
        gpu.configureBackBuffer(backWidth, backHeight);
    return gpu;
}

// Four bytes per pixel, row by row: in a buffer 64 wide, pixel (3, 2) starts at (2 * 64 + 3) * 4 =
// 524. Nothing checks the range, so x and y must lie inside the picture.
Rgba pixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y)
{
    const uint8_t* p = rgba.data() + (size_t(y) * width + x) * 4;
    return Rgba{p[0], p[1], p[2], p[3]};
}

bool near(Rgba actual, Rgba expected, int tolerance)
{
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
}

} // namespace strelltest
