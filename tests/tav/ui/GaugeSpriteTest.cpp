/*
 * Runs gauges against the rig's clock and reads back what their callbacks, public counters and
 * kept bitmaps report. The fixture's start begins a run and records its outcome, which the timing
 * tests then compare with a wrap count, an end percentage and a duration. Drawing is tested by
 * giving a gauge equal start and end values, so its face stands still while single pixels are
 * read. The grade and rank gauge tests build their own rig and give each picture a plain colour,
 * so that a pixel tells which picture was drawn there.
 */
#include "support/UiRig.h"

#include "tav/ui/GaugeSprite.h"
#include "tav/ui/GradeSprite.h"
#include "tav/ui/RankGaugeSprite.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using tav::GaugeBase;
using tav::GaugeSprite;

namespace {

// What the callbacks of one run left behind. The counts start at zero, so a callback that fires
// twice shows up as well as one that never fires.
struct Outcome {
    int loops = 0;
    int finishes = 0;
    // Game time of the finish since setup.
    uint32_t finishedAfter = 0;
    // No gauge shows -1, so a run that never finished cannot match an expected end.
    double endPercent = -1;
};

struct GaugeSpriteTest : ::testing::Test {
    void SetUp() override
    {
        rig.startScreen();
        gauge = std::make_shared<GaugeSprite>(110, 14, 2, 0xBF252525, 0xFFFFF04C);
        rig.screen->add(gauge);
    }
    // Starts the fixture's gauge and routes its callbacks into run. The outcome is cleared before
    // setup, so counts from an earlier run cannot mix with this one, and the finish time is taken
    // relative to the clock as it stood before setup.
    void start(double init, int loop, double rest, int time)
    {
        run = Outcome{};
        const uint32_t from = zokr::Zo::now;
        gauge->setup(init, loop, rest, time, [this] { ++run.loops; },
                     [this, from] {
                         ++run.finishes;
                         run.finishedAfter = zokr::Zo::now - from;
                         run.endPercent = gauge->shownPercent();
                     });
    }
    strelltest::UiRig rig;
    std::shared_ptr<GaugeSprite> gauge;
    Outcome run;
};

TEST_F(GaugeSpriteTest, AnimationsWrapAndFinishAsTheirNumbersSay)
{
    struct Case {
        const char* name;
        double init;
        int loop;
        double rest;
        int time;
        int loops;
        double endPercent;
        uint32_t about;
    };
    // The distance to travel is loop x 100 + rest - init: 80 with one wrap to 20 is 40 points, and
    // 50 with one wrap to 100 is 150 points. The latter reaches a hundred twice, so it counts two
    // loops and still ends showing 100, not 0. Going from 50 to 30 with no wrap gives -20, which
    // cannot be animated, so the gauge waits out its time.
    const std::vector<Case> cases{
        {"30 to 80", 30, 0, 80, 1000, 0, 80, 1000},
        {"80 through a wrap to 20", 80, 1, 20, 1000, 1, 20, 1000},
        {"50 to 100 twice", 50, 1, 100, 1000, 2, 100, 1000},
        {"standing still waits the default time", 40, 0, 40, 2000, 0, 40, 2000},
        {"a decrease without a wrap waits, then counts one", 50, 0, 30, 1000, 1, 30, 1000},
        {"too slow to animate waits and jumps", 30, 0, 31, 60000, 0, 31, 60000},
        {"one percent in a minute waits too", 50, 0, 51, 60000, 0, 51, 60000},
    };
    for (const auto& c : cases) {
        start(c.init, c.loop, c.rest, c.time);
        EXPECT_DOUBLE_EQ(gauge->shownPercent(), c.init) << c.name;
        rig.runFor(c.about + 100);
        EXPECT_EQ(run.loops, c.loops) << c.name;
        EXPECT_EQ(run.finishes, 1) << c.name;
        EXPECT_DOUBLE_EQ(run.endPercent, c.endPercent) << c.name;
        // The finish can only fall on a frame, hence a tolerance instead of an exact time.
        EXPECT_NEAR(double(run.finishedAfter), c.about, 40) << c.name;
        EXPECT_TRUE(gauge->gaugeStop) << c.name;
        rig.frames(3);
        EXPECT_EQ(run.finishes, 1) << "it stays finished: " << c.name;
        // The cases share one gauge and a finished run leaves it stopped, so the flag is lowered
        // before the next start.
        gauge->gaugeStop = false;
    }
}

TEST_F(GaugeSpriteTest, TheRunningValueCountsOnAcrossWrapsAndShowsModuloAHundred)
{
    // The running value is in hundredths of a percent. From 80 through a wrap to 20 is 40 points,
    // so the sum is 4000, and spread over 1000 ms it adds 4 per millisecond.
    start(80, 1, 20, 1000);
    EXPECT_EQ(gauge->sumRate, 4000);
    EXPECT_DOUBLE_EQ(gauge->addRate, 4);
    bool sawEmpty = false;
    for (int i = 0; i < 80 && !gauge->gaugeStop; ++i) {
        rig.frame();
        // The wrap lies at 10000. Within 64 ms after it the value has grown by less than 64 x 4 =
        // 256, which shows as under 2.56 %, so the limit of 5 leaves room.
        if (run.loops == 1 && gauge->rate < 10000 + 64 * 4 && gauge->shownPercent() < 5)
            sawEmpty = true;
    }
    EXPECT_TRUE(sawEmpty) << "just past the wrap the fill is nearly empty";
    // The value is not reduced at the wrap: 8000 + 4000 = 12000, shown as 20 %.
    EXPECT_GE(gauge->rate, 12000);
    EXPECT_DOUBLE_EQ(gauge->shownPercent(), 20);
}

TEST_F(GaugeSpriteTest, SkipEndsOnTheNextFrameWithoutTheWrapsLeftOut)
{
    // 240 points in 3000 ms are 0.08 points per millisecond. After 160 ms the gauge is near 23 %
    // and the first wrap, 90 points away, is still far off.
    start(10, 2, 50, 3000);
    rig.runFor(160);
    ASSERT_EQ(run.loops, 0);
    gauge->skip();
    rig.frame();
    EXPECT_EQ(run.finishes, 1);
    EXPECT_EQ(run.loops, 0);
    // The skip lands on the final percentage, and the two wraps it jumped over are not reported.
    EXPECT_DOUBLE_EQ(run.endPercent, 50);

    // Held first, then let go and skipped a few frames later: no wrap either.
    gauge->gaugeStop = false;
    start(10, 2, 50, 1000);
    gauge->gaugeStop = true;
    rig.frames(10);
    EXPECT_DOUBLE_EQ(gauge->shownPercent(), 10);
    gauge->gaugeStop = false;
    rig.frames(3);
    gauge->skip();
    rig.frames(2);
    EXPECT_EQ(run.loops, 0);
    EXPECT_TRUE(gauge->gaugeStop);
    EXPECT_DOUBLE_EQ(gauge->shownPercent(), 50);

    // A waiting gauge does not take the skip: it still finishes when its wait runs out.
    gauge->gaugeStop = false;
    start(40, 0, 40, 500);
    gauge->skip();
    // 320 ms is short of the 500 ms wait and the 300 ms after it go past, so the finish must fall
    // in the second stretch.
    rig.runFor(320);
    EXPECT_EQ(run.finishes, 0);
    rig.runFor(300);
    EXPECT_EQ(run.finishes, 1);
}

TEST_F(GaugeSpriteTest, AHeldGaugeStaysAtItsStartAndDrawsNothing)
{
    start(25, 1, 75, 1000);
    gauge->gaugeStop = true;
    const int draws = gauge->drawCount();
    // Twice the length of the run, so a hold that let time through would have finished by now.
    rig.runFor(2000);
    EXPECT_DOUBLE_EQ(gauge->shownPercent(), 25);
    EXPECT_EQ(gauge->drawCount(), draws);
    EXPECT_EQ(run.finishes, 0);
    gauge->gaugeStop = false;
    rig.runFor(1100);
    EXPECT_EQ(run.loops, 1);
    EXPECT_EQ(run.finishes, 1);

    // A finished gauge draws nothing more either.
    const int finished = gauge->drawCount();
    rig.runFor(500);
    EXPECT_EQ(gauge->drawCount(), finished);
}

TEST_F(GaugeSpriteTest, AWrapCallbackMayDisposeTheGauge)
{
    // The group drops a disposed member; the test's own hold goes too, so only the frame keeps it.
    int loops = 0;
    // The wrap comes halfway, after 20 of 40 points, so the gauge is destroyed with half its run
    // left. The counter is a local because the callback also gives up the fixture's pointer, and a
    // second call would find that pointer null.
    gauge->setup(80, 1, 20, 1000, [this, &loops] {
        ++loops;
        gauge->dispose();
        gauge.reset();
    });
    rig.runFor(1100);
    EXPECT_EQ(loops, 1);
    EXPECT_EQ(rig.screen->length(), 0u);
}

TEST_F(GaugeSpriteTest, TheFillGrowsWithThePercentageInsideTheInset)
{
    // The deck-slot gauge: 110 x 14, inset 2, fill (110 - 4) px at 100 %; above 0 % never under its
    // 1 px end, and at 0 % no fill at all.
    gauge->keepBitmapData(true);
    // fillRight is the first column past the fill, which starts at x 2. At 50 % the fill is 53 px
    // and ends before 55; at 0.5 % it would be 0.53 px and is raised to 1, ending before 3.
    struct Case {
        double percent;
        int fillRight;
    };
    for (const auto& c : std::vector<Case>{{100, 108}, {50, 55}, {0.5, 3}, {0, 2}}) {
        gauge->setup(c.percent, 0, c.percent, 2000);
        const plat::Bitmap* face = gauge->getKeptBitmapData();
        ASSERT_NE(face, nullptr);
        // With no fill, the column before fillRight is the inset itself, so there is no fill
        // colour to look for.
        if (c.fillRight > 2)
            EXPECT_EQ(face->getPixel32(c.fillRight - 1, 7), 0xFFFFF04Cu) << c.percent;
        EXPECT_EQ(face->getPixel32(c.fillRight, 7), 0xBF252525u) << c.percent;
        EXPECT_EQ(face->getPixel32(1, 7), 0xBF252525u) << "the inset shows the back: " << c.percent;
    }
}

TEST(GradeSpriteTest, FilledMarksStandAtTheRight)
{
    strelltest::UiRig rig;
    rig.assets->colors["builtin/diamond_0"] = 0xFF0000FF;
    rig.assets->colors["builtin/diamond_1"] = 0xFFFF0000;
    rig.assets->colors["builtin/diamond_small"] = 0xFF00FF00;
    rig.assets->sizes["builtin/diamond_0"] = {20, 28};
    rig.assets->sizes["builtin/diamond_1"] = {20, 28};
    rig.assets->sizes["builtin/diamond_small"] = {11, 16};
    struct Case {
        int grade;
        bool small;
        std::vector<uint32_t> slots;
    };
    const uint32_t EMPTY = 0xFF0000FF, FILLED = 0xFFFF0000, SMALL = 0xFF00FF00, BLANK = 0;
    // Slots are listed from left to right. Grades outside 0 to 4 are clamped: 7 and 9 fill all
    // four marks and -1 fills none. The small form has no picture for an empty slot and leaves it
    // transparent.
    const std::vector<Case> cases{
        {1, false, {EMPTY, EMPTY, EMPTY, FILLED}},
        {4, false, {FILLED, FILLED, FILLED, FILLED}},
        {7, false, {FILLED, FILLED, FILLED, FILLED}},
        {9, false, {FILLED, FILLED, FILLED, FILLED}},
        {-1, false, {EMPTY, EMPTY, EMPTY, EMPTY}},
        {1, true, {BLANK, BLANK, BLANK, SMALL}},
        {3, true, {BLANK, SMALL, SMALL, SMALL}},
    };
    for (const auto& c : cases) {
        const tav::GradeSprite grade(c.grade, c.small);
        EXPECT_EQ(grade.width(), c.small ? 44 : 86);
        EXPECT_EQ(grade.height(), c.small ? 16 : 28);
        // Large marks are 20 px with a 2 px gap, so four take 4 x 20 + 3 x 2 = 86 px. Small ones
        // touch: 4 x 11 = 44 px.
        const int pitch = c.small ? 11 : 22;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(grade.bitmap().getPixel32(k * pitch + 5, 8), c.slots[size_t(k)])
                << "grade " << c.grade << (c.small ? " small" : "") << " slot " << k;
    }
}

TEST(RankGaugeSpriteTest, DrawsTheFillFromItsPictureSevenPixelsIn)
{
    strelltest::UiRig rig;
    rig.startScreen();
    rig.assets->colors["builtin/mat_rankgauge2"] = 0xFF000080;
    rig.assets->colors["builtin/rankgauge2"] = 0xFFFFFF00;
    auto gauge = std::make_shared<tav::RankGaugeSprite>(478, 28);
    gauge->keepBitmapData(true);
    gauge->setup(50, 0, 50, 2000);
    const plat::Bitmap* face = gauge->getKeptBitmapData();
    ASSERT_NE(face, nullptr);
    EXPECT_DOUBLE_EQ(gauge->width, 478);
    EXPECT_EQ(face->getPixel32(3, 3), 0xFF000080u);
    // (478 - 14) x 0.01 x 50 is a hair under 232 in doubles: 231 px of fill from x 7.
    EXPECT_EQ(face->getPixel32(7 + 230, 14), 0xFFFFFF00u);
    EXPECT_EQ(face->getPixel32(7 + 231, 14), 0xFF000080u);
    // A rank just reached shows the back alone, with no sliver of the fill's borders.
    gauge->setup(0, 0, 0, 2000);
    face = gauge->getKeptBitmapData();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getPixel32(7, 14), 0xFF000080u);
    EXPECT_EQ(face->getPixel32(7 + 8, 14), 0xFF000080u);
}

} // namespace
