#include "platform/app/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

using plat::FramePacer;

namespace {

// The frames taken in `ms` of a timer that moves on by `step` ms between looks.
int framesIn(FramePacer& pacer, uint32_t start, uint32_t ms, uint32_t step = 1)
{
    int frames = 0;
    for (uint32_t t = 0; t < ms; t += step)
        if (pacer.take(start + t) == 0)
            ++frames;
    return frames;
}

} // namespace

TEST(FramePacer, TakesNoMoreFramesInASecondThanTheRateAndWaitsInBetween)
{
    struct Case {
        unsigned rate;
        uint32_t start;
        int frames;
    };
    // The last case's timer wraps in the middle of the second.
    const Case cases[] = {{60, 0, 60}, {30, 5, 30}, {144, 1000, 144}, {60, 0xFFFFFE00u, 60}};
    for (const Case& c : cases) {
        FramePacer pacer(c.rate, c.start);
        EXPECT_EQ(framesIn(pacer, c.start, 1000), c.frames) << c.rate;
        EXPECT_EQ(framesIn(pacer, c.start + 1000, 10000), c.frames * 10) << c.rate;
    }
    FramePacer pacer(60, 0);
    EXPECT_EQ(pacer.take(0), 0u);
    // The wait is what is left to the next frame, so the caller sleeps instead of polling.
    EXPECT_EQ(pacer.take(5), 11u);
    EXPECT_EQ(pacer.take(15), 1u);
    EXPECT_EQ(pacer.take(16), 0u);
}

TEST(FramePacer, ALateFrameStartsTheScheduleAgainAndARateChangeAppliesFromNow)
{
    FramePacer pacer(60, 0);
    ASSERT_EQ(pacer.take(0), 0u);
    // Half a second without a look: one frame, not thirty to catch up.
    EXPECT_EQ(pacer.take(500), 0u);
    EXPECT_GT(pacer.take(501), 0u);
    EXPECT_EQ(framesIn(pacer, 501, 1000), 60);

    pacer.setRate(20, 2000);
    EXPECT_EQ(pacer.rate(), 20u);
    EXPECT_EQ(pacer.take(2000), 0u) << "the frame due before the change stays due";
    EXPECT_EQ(pacer.take(2001), 49u);
    EXPECT_EQ(framesIn(pacer, 2001, 1000), 20);
}
