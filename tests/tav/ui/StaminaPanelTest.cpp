/*
 * Drives the stamina panel through real frames against one shared stamina record. The record lives
 * in the static UserDataWrapper::wrapper, so a test replaces it first, then builds a panel that
 * reads it, and checks the labels after a frame. As time passes the record itself is counted down,
 * so the panels on screen agree with each other and with the data. Times are in milliseconds and a
 * plain frame lasts 16 of them, which is why several start values end in 16.
 */
#include "support/UiRig.h"

#include "tav/data/UserDataWrapper.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/StaminaPanel.h"
#include "tav/ui/TextLine.h"
#include "tav/ui/UiTextFields.h"
#include "tav/ui/VisiblePart.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using strelltest::UiRig;
using tav::StaminaPanel;

namespace {

struct StaminaPanelTest : ::testing::Test {
    void SetUp() override
    {
        rig.startScreen();
        tav::CommonUIDesc::init();
        rig.player();
        // Three minutes for one point; once a point has been added, the countdown starts again
        // from this value.
        rig.settings().rule->staminaChargeTime = 180000;
    }
    // Installs a new record instead of editing the old one; panels already on screen show it after
    // a further frame. A rest of -1 goes with a record that is not charging.
    void stamina(int current, int max, int rest)
    {
        auto record = std::make_shared<tav::StaminaData>();
        record->currentValue = current;
        record->maxChargeableValue = max;
        record->nextChargeTimeRest = rest;
        tav::UserDataWrapper::wrapper.setStaminaData(record);
    }
    // Setup runs after the panel has joined the screen, and the one frame that follows has already
    // taken 16 ms off the record when the caller gets the panel.
    std::shared_ptr<StaminaPanel> panel()
    {
        auto shown = std::make_shared<StaminaPanel>(0, [] {});
        rig.screen->add(shown);
        shown->setup();
        rig.frame();
        return shown;
    }
    static std::string countdown(const StaminaPanel& p) { return p.minutes()->getText() + ":" + p.seconds()->getText(); }
    // The mask drops the alpha byte, so the comparison is on RGB alone.
    static uint32_t valueColor(const StaminaPanel& p) { return p.valueText()->format().color & 0xFFFFFF; }
    UiRig rig;
};

TEST_F(StaminaPanelTest, AtItsMaximumTheValueIsGreenAndNothingCountsDown)
{
    stamina(10, 10, -1);
    auto shown = panel();
    EXPECT_EQ(valueColor(*shown), 0x99FF77u);
    EXPECT_EQ(countdown(*shown), "--:--");
    EXPECT_EQ(shown->valueText()->text(), "10");
    EXPECT_EQ(shown->maxText()->text(), "/10");

    // A record that charges again replaces "--" at the next change of the whole second.
    stamina(9, 10, 61516);
    // 61516 - 16 = 61500 ms, which is one minute and one whole second.
    rig.frame();
    EXPECT_EQ(countdown(*shown), "01:01");
    // The frame above renewed the countdown; the colour is compared after another setup, now with
    // 9 of 10.
    shown->setup();
    EXPECT_EQ(valueColor(*shown), 0xFFFFFFu);
}

TEST_F(StaminaPanelTest, ABoughtStaminaAboveTheMaximumStaysRightOfTheBattery)
{
    const plat::PixelRect battery = tav::visibleRect(tav::CommonUIDesc::builtIn("battery")->bitmap);
    struct Case {
        int current;
        bool fullSize;
    };
    // 30 the sample's maximum, 99 the widest two digits; 130 after two packs of 50; 9999 the most a
    // player may hold.
    for (const Case c : {Case{30, true}, Case{99, true}, Case{130, false}, Case{9999, false}}) {
        stamina(c.current, 30, -1);
        auto shown = panel();
        EXPECT_EQ(shown->valueText()->text(), std::to_string(c.current));
        EXPECT_GE(tav::TextLine::of(*shown->valueText()).left, battery.x + battery.width) << c.current;
        // Two digits keep size 24; from three digits on the text takes another size to stay clear
        // of the battery.
        EXPECT_EQ(shown->valueText()->format().size == 24, c.fullSize) << c.current;
        shown->dispose();
    }
}

TEST_F(StaminaPanelTest, TheCountDownShowsTwoDigitsEachAndAddsThePointWhenItRunsOut)
{
    struct Case {
        int rest;
        std::string shown;
    };
    // The first frame takes 16 ms off. Only the last two digits of the minutes: 105 minutes read "05".
    for (const auto& c : std::vector<Case>{{125016, "02:05"}, {999, "00:00"}, {105 * 60000 + 1016, "05:01"}}) {
        stamina(3, 10, c.rest);
        auto shown = panel();
        EXPECT_EQ(countdown(*shown), c.shown) << c.rest;
        shown->dispose();
    }
    stamina(3, 10, 2500);
    auto shown = panel();
    EXPECT_EQ(countdown(*shown), "00:02");
    rig.runFor(1000);
    EXPECT_EQ(countdown(*shown), "00:01");
    const int renders = shown->minutes()->renderCount();
    rig.runFor(400);
    EXPECT_EQ(shown->minutes()->renderCount(), renders) << "labels render only on a new whole second";
    // Together the runs pass the 2500 ms, so the value goes from 3 to 4 and the overshoot comes
    // off the next 180000 ms: just under three minutes reads "02:59".
    rig.runFor(1200);
    EXPECT_EQ(shown->valueText()->text(), "4");
    EXPECT_EQ(countdown(*shown), "02:59");
}

TEST_F(StaminaPanelTest, TwoPanelsNeverCountTheChargeTwice)
{
    stamina(3, 10, 60000);
    auto first = panel();
    auto second = panel();
    rig.runFor(10000);
    // Two panel() calls cost 32 ms before the 10 s run, which the tolerance of 50 covers. Counting
    // once per panel would leave about 40000.
    EXPECT_NEAR(tav::UserDataWrapper::wrapper.getStaminaData()->nextChargeTimeRest, 50000, 50);
    EXPECT_EQ(countdown(*first), countdown(*second));
}

} // namespace
