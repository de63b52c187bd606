#include "support/UiRig.h"

#include "tav/ui/GaugeSprite.h"
#include "tav/ui/GradeSprite.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using tav::GaugeSprite;

namespace {

struct GaugeCase {
    double init;
    int loop;
    double rest;
    int time;
    int loops;
    double shown;
    // The frame (of 16 ms) on which it finishes, give or take one.
    int finishFrame;
};

} // namespace

TEST(GaugeSprite, RunsThroughItsWrapsToTheEndValue)
{
    strelltest::UiRig rig;
    rig.startScreen();
    const std::vector<GaugeCase> cases{
        {30, 0, 80, 1000, 0, 80, 64},
        {80, 1, 20, 1000, 1, 20, 64},
        {50, 1, 100, 1000, 2, 100, 64},
        // Waits: no change, a decrease without a wrap, a rise too slow to animate.
        {40, 0, 40, 2000, 0, 40, 126},
        {50, 0, 30, 1000, 1, 30, 64},
        {50, 0, 51, 60000, 0, 51, 3751},
    };
    for (const GaugeCase& c : cases) {
        auto gauge = std::make_shared<GaugeSprite>(110, 14, 2, 0xBF252525, 0xFFFFF04C);
        rig.screen->add(gauge);
        int loops = 0;
        int finished = 0;
        gauge->setup(c.init, c.loop, c.rest, c.time, [&] { ++loops; }, [&] { ++finished; });
        EXPECT_DOUBLE_EQ(gauge->shownPercent(), c.init);
        int frame = 0;
        while (finished == 0 && frame < 4000) {
            rig.frame();
            ++frame;
        }
        EXPECT_EQ(loops, c.loops) << c.init << " " << c.loop << " " << c.rest;
        EXPECT_EQ(finished, 1);
        EXPECT_NEAR(frame, c.finishFrame, 2) << c.init << " " << c.loop << " " << c.rest;
        EXPECT_DOUBLE_EQ(gauge->shownPercent(), c.shown);
        rig.frames(3);
        EXPECT_EQ(finished, 1) << "it stays finished";
        rig.screen->remove(gauge);
    }
}

TEST(GaugeSprite, HeldStaysAndSkippedJumpsWithoutFurtherWraps)
{
    strelltest::UiRig rig;
    rig.startScreen();
    auto gauge = std::make_shared<GaugeSprite>(110, 14);
    rig.screen->add(gauge);
    int loops = 0;
    gauge->setup(10, 2, 50, 1000, [&] { ++loops; });
    gauge->gaugeStop = true;
    rig.frames(10);
    EXPECT_DOUBLE_EQ(gauge->shownPercent(), 10);
    gauge->gaugeStop = false;
    rig.frames(3);
    gauge->skip();
    rig.frames(2);
    EXPECT_EQ(loops, 0);
    EXPECT_TRUE(gauge->gaugeStop);
    EXPECT_DOUBLE_EQ(gauge->shownPercent(), 50);
}

TEST(GradeSprite, FilledMarksStandAtTheRight)
{
    strelltest::UiRig rig;
    rig.assets->colors = {{"builtin/diamond_0", 0xFF000080}, {"builtin/diamond_1", 0xFF00FF00},
                          {"builtin/diamond_small", 0xFFFF0000}};
    rig.assets->sizes = {{"builtin/diamond_0", {20, 28}}, {"builtin/diamond_1", {20, 28}},
                         {"builtin/diamond_small", {11, 16}}};
    const tav::GradeSprite large(1);
    ASSERT_EQ(large.width(), 86);
    ASSERT_EQ(large.height(), 28);
    EXPECT_EQ(large.getPixel32(10, 10), 0xFF000080u);
    EXPECT_EQ(large.getPixel32(2 * 22 + 10, 10), 0xFF000080u);
    EXPECT_EQ(large.getPixel32(3 * 22 + 10, 10), 0xFF00FF00u);
    const tav::GradeSprite small(1, true);
    ASSERT_EQ(small.width(), 44);
    EXPECT_EQ(small.getPixel32(5, 5), 0u) << "empty small slots stay blank";
    EXPECT_EQ(small.getPixel32(3 * 11 + 5, 5), 0xFFFF0000u);
    EXPECT_EQ(tav::GradeSprite(9).getPixel32(10, 10), 0xFF00FF00u);
    EXPECT_EQ(tav::GradeSprite(-1).getPixel32(3 * 22 + 10, 10), 0xFF000080u);
}
