// The whole canvas on the offscreen GL context over a white screen, stepped on a manual
// clock, read back and probed pixel by pixel with a tolerance. The render rigs put their fakes
// beside it.
#pragma once

#include "support/OffscreenGpu.h"

#include "platform/app/CanvasSize.h"
#include "platform/app/scripted/ScriptedAppRuntime.h"
#include "platform/clock/manual/ManualClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace zokr {
class ZoState;
}

namespace strelltest {

struct RenderStage {
    static constexpr int W = plat::CanvasSize::width;
    static constexpr int H = 640;

    RenderStage();
    // Starts the engine on a new white screen and draws the first frame.
    void start();
    void step(uint32_t ms = 16);
    void runFor(uint32_t ms);
    // The frame as drawn.
    std::vector<uint8_t> shot() const;
    static Rgba at(const std::vector<uint8_t>& shot, double x, double y);
    static ::testing::AssertionResult shows(const std::vector<uint8_t>& shot, double x, double y, Rgba expected,
                                            int tolerance = 4);

    plat::ManualClock clock;
    plat::ScriptedAppRuntime runtime;
    std::shared_ptr<zokr::ZoState> screen;
};

} // namespace strelltest
