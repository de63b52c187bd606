/*
 * Checks the busy icon's timing against the real clock: it appears 300 ms after show(), stays
 * until at least 900 ms and then fades for 100 ms. show() and hide() only set times, -1 meaning
 * none, and the frames the rig runs carry them out. The last test reaches the same singleton
 * through the engine's hook.
 */
#include "support/UiRig.h"

#include "tav/ports/LoadingIconHook.h"
#include "tav/ui/LoadingIcon.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <gtest/gtest.h>

using tav::LoadingIcon;
using zokr::Zo;

namespace {

struct LoadingIconTest : ::testing::Test {
    void SetUp() override
    {
        rig.startScreen();
        LoadingIcon::setup();
        icon = LoadingIcon::singleton;
    }
    // Runs 10 ms frames until the real clock reaches t ms after `base`.
    void runUntil(uint32_t t)
    {
        // A test sets base before calling this, because t counts from there. If the time has
        // already been reached, no frame runs.
        while (Zo::realTime - base < t)
            rig.frame(10);
    }
    bool visible() const { return icon->character()->exists && icon->text()->exists; }

    strelltest::UiRig rig;
    std::shared_ptr<LoadingIcon> icon;
    uint32_t base = 0;
};

TEST_F(LoadingIconTest, ShortWaitsShowNothing)
{
    EXPECT_FALSE(visible()) << "hidden after set-up";
    base = Zo::realTime;
    icon->show();
    runUntil(250);
    // Hidden at 250 ms, before the 300 ms are over, so the pending appearance is cancelled.
    // Running on to 1200 shows that nothing is left waiting.
    icon->hide();
    EXPECT_EQ(icon->showTime(), -1);
    runUntil(1200);
    EXPECT_FALSE(icon->shown());
    EXPECT_FALSE(visible());
}

TEST_F(LoadingIconTest, LongWaitShowsFromThreeHundredToNineHundredThenFades)
{
    base = Zo::realTime;
    icon->show();
    runUntil(290);
    EXPECT_FALSE(visible());
    runUntil(300);
    EXPECT_TRUE(icon->shown());
    EXPECT_TRUE(visible());
    runUntil(400);
    icon->hide();
    EXPECT_EQ(icon->hideTime(), int64_t(base) + 900);
    runUntil(890);
    EXPECT_TRUE(icon->shown());
    runUntil(900);
    EXPECT_FALSE(icon->shown());
    EXPECT_TRUE(visible()) << "fading out";
    // Five frames of 10 ms are half of the 100 ms fade. The wide limits leave room for the frame
    // in which the fade began.
    rig.frames(5, 10);
    EXPECT_GT(icon->character()->pose.alpha, 0.2);
    EXPECT_LT(icon->character()->pose.alpha, 0.8);
    runUntil(1020);
    EXPECT_FALSE(visible());
}

TEST_F(LoadingIconTest, RepeatedShowsAndAShowWhileLeaving)
{
    base = Zo::realTime;
    icon->show();
    runUntil(100);
    icon->show();
    EXPECT_EQ(icon->showTime(), int64_t(base) + 300) << "the first appearance time stays";
    runUntil(500);
    icon->hide();
    runUntil(600);
    // The first hide() is still waiting for 900 ms at this point. A new show() withdraws it, so
    // the icon is still there at 2000.
    icon->show();
    EXPECT_EQ(icon->hideTime(), -1);
    runUntil(2000);
    EXPECT_TRUE(icon->shown());
    EXPECT_TRUE(visible());
}

TEST_F(LoadingIconTest, TextTurnsAHundredDegreesASecondAtMostFivePerFrame)
{
    const double before = icon->text()->angle;
    rig.frames(10, 10);
    EXPECT_NEAR(icon->text()->angle - before, 10, 1e-9);
    // 200 ms at 100 degrees a second would be 20 degrees, but one frame adds at most 5, so the
    // total goes from 10 to 15.
    rig.frame(200);
    EXPECT_NEAR(icon->text()->angle - before, 15, 1e-9);
    // Both pictures sit in the middle of the canvas, in the front group.
    EXPECT_DOUBLE_EQ(icon->character()->x, 568 - icon->character()->width / 2);
    EXPECT_EQ(Zo::getFrontGroup()->members().back(), icon);
}

TEST_F(LoadingIconTest, EngineSeatDrivesTheSingleton)
{
    tav::LoadingIconHook hook;
    base = Zo::realTime;
    hook.show();
    EXPECT_EQ(icon->showTime(), int64_t(base) + 300);
    hook.hide();
    EXPECT_EQ(icon->showTime(), -1);
    LoadingIcon::resetForTests();
    // No expectation follows: after the reset the call only has to return.
    hook.show();
}

} // namespace
