// The show rig's settings and fakes on the offscreen GPU: the whole 1136 x 640 canvas over a white
// screen, stepped on a manual clock, read back and probed pixel by pixel with a tolerance.
#pragma once

#include "support/OffscreenGpu.h"
#include "support/ShowRig.h"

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

struct ShowRenderRig {
    static constexpr int W = 1136;
    static constexpr int H = 640;

    ShowRenderRig();
    // Starts the engine on a white screen; pictures asked for before keep their fake colours.
    void start();
    void step(uint32_t ms = 16);
    void runFor(uint32_t ms);
    // The frame as drawn.
    std::vector<uint8_t> shot() const;
    static ::testing::AssertionResult shows(const std::vector<uint8_t>& shot, double x, double y, Rgba expected,
                                            int tolerance = 4);

    ShowRig show;
    plat::ManualClock clock;
    plat::ScriptedAppRuntime runtime{clock, &offscreenGpu(W, H), {W, H, W, H}};
    std::shared_ptr<zokr::ZoState> screen;
};

} // namespace strelltest
