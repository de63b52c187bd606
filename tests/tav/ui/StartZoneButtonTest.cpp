/*
 * Checks a button that is redrawn on demand: refresh compares cost, type and rest time with what
 * it last drew and reports whether it had to draw again. The tests call refresh directly on one
 * button and read back the text and the public fields. Loading is separate from drawing, so a
 * loaded button stays blank until its first refresh. Time formatting and the choice of caption are
 * static and are tested without a screen.
 */
#include "support/UiRig.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/StartZoneButton.h"

#include <gtest/gtest.h>

#include <memory>

using strelltest::UiRig;
using tav::StartZoneButton;

namespace {

struct StartZoneButtonTest : ::testing::Test {
    void SetUp() override
    {
        rig.startScreen();
        tav::CommonUIDesc::init();
        button = std::make_shared<StartZoneButton>();
        // One frame after construction, before any test looks at the loaded captions.
        rig.frame();
    }
    UiRig rig;
    std::shared_ptr<StartZoneButton> button;
};

} // namespace

TEST_F(StartZoneButtonTest, LoadsItsFourCaptionsAndDrawsNothingBeforeTheFirstRefresh)
{
    EXPECT_TRUE(button->isLoaded());
    EXPECT_EQ(rig.assets->requestsOf({"locale/txt_"}),
              (std::vector<std::string>{"locale/txt_start", "locale/txt_randombattle", "locale/txt_revenge", "locale/txt_rematch"}));
    EXPECT_FALSE(button->drawn());
}

TEST_F(StartZoneButtonTest, RedrawsOnlyWhenAShownValueChanges)
{
    struct Step {
        int32_t cost;
        int type;
        int32_t rest;
        bool redraws;
        const char* shown;
    };
    // The steps build on each other: each is compared with the one before, so their order matters.
    // The first redraws although its values are zero, because nothing has been drawn yet.
    const Step steps[] = {
        {0, StartZoneButton::TYPE_START, 0, true, "0"},
        {0, StartZoneButton::TYPE_START, 0, false, "0"},
        {8, StartZoneButton::TYPE_START, 0, true, "8"},
        {8, StartZoneButton::TYPE_RANDOMBATTLE, 0, true, "8"},
        {8, StartZoneButton::TYPE_REVENGE, 0, true, "8"},
        {8, StartZoneButton::TYPE_REMATCH, 59, true, "00:00:59"},
        {8, StartZoneButton::TYPE_REMATCH, 59, false, "00:00:59"},
        {8, StartZoneButton::TYPE_REMATCH, 60, true, "00:01:00"},
        // The cost is not shown on the rematch face but still counts.
        {9, StartZoneButton::TYPE_REMATCH, 60, true, "00:01:00"},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(button->refresh(step.cost, step.type, step.rest), step.redraws) << step.cost << "/" << step.type;
        EXPECT_EQ(button->shownText(), step.shown);
        EXPECT_EQ(button->useStamina, step.cost);
        EXPECT_EQ(button->startType, step.type);
    }
    EXPECT_EQ(button->width, StartZoneButton::WIDTH);
    EXPECT_EQ(button->height, StartZoneButton::HEIGHT);
}

// 3725 s is 1 x 3600 + 2 x 60 + 5. Two digits are a minimum for the hours, not a limit, so 360000
// s gives "100".
TEST(StartZoneButton, RematchTimeAndCaptions)
{
    EXPECT_EQ(StartZoneButton::timeText(3725), "01:02:05");
    EXPECT_EQ(StartZoneButton::timeText(36000), "10:00:00");
    EXPECT_EQ(StartZoneButton::timeText(360000), "100:00:00");
    EXPECT_EQ(StartZoneButton::timeText(0), "00:00:00");
    EXPECT_STREQ(StartZoneButton::captionOf(StartZoneButton::TYPE_RANDOMBATTLE), "txt_randombattle");
    EXPECT_STREQ(StartZoneButton::captionOf(StartZoneButton::TYPE_REVENGE), "txt_revenge");
    // A type without a caption of its own falls back to the start caption.
    EXPECT_STREQ(StartZoneButton::captionOf(7), "txt_start");
}
