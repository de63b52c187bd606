/*
 * Drives the raid boss gauge on a running screen and checks its number, bar width, text positions,
 * drain timing and callback. gauge() sets a sprite up and adds it to the screen, but it holds its
 * start value until setExecute(true) is called and frames run. Picture sizes are fixed by the
 * fixture because the expected widths follow from them. The gauges of one test share the calls
 * counter, so a loop that checks it has to reset it.
 */
#include "support/ShowRig.h"

#include "tav/battle/result/RaidBossHpSprite.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/UiTextFields.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <gtest/gtest.h>

#include <algorithm>

using tav::RaidBossHpSprite;

namespace {

struct RaidBossHpSpriteTest : ::testing::Test {
    strelltest::ShowRig rig;
    int calls = 0;

    RaidBossHpSpriteTest()
    {
        // The bar's picture: 18 px wide, its stretching column 2 px, so the stub is 16 px.
        rig.assets->sizes["builtin/raidboss_hp"] = {18, 15};
        rig.assets->sizes["builtin/mat_raidboss_hp"] = {32, 29};
        rig.text("raid.label.hp", "HP");
        rig.startScreen();
        tav::CommonUIDesc::init();
    }
    std::shared_ptr<RaidBossHpSprite> gauge(int32_t from, int32_t to, int32_t max, int32_t ms = 1000)
    {
        auto sprite = std::make_shared<RaidBossHpSprite>(from, to, max, ms, [this] { ++calls; });
        sprite->setup();
        rig.screen->add(sprite);
        return sprite;
    }
};

} // namespace

TEST_F(RaidBossHpSpriteTest, ShowsTheStartOverTheMaximumWithTheBarAtItsShare)
{
    auto sprite = gauge(1234567, 1000000, 2469134);
    EXPECT_EQ(sprite->shownNumber(), "1,234,567");
    EXPECT_EQ(sprite->maximumText(), "/2,469,134");
    // 1,234,567 is exactly half of 2,469,134, so the bar takes half of its full 464 px.
    EXPECT_DOUBLE_EQ(sprite->barWidth(), 232);
    EXPECT_EQ(sprite->bar()->width, 232);
    rig.runFor(2000);
    EXPECT_EQ(calls, 0) << "a gauge never started never calls back";
    EXPECT_EQ(sprite->shownNumber(), "1,234,567");
}

TEST_F(RaidBossHpSpriteTest, DrainsLinearlyWithinItsTimeThenCallsBackOnce)
{
    auto sprite = gauge(20000, 10000, 20000);
    sprite->setExecute(true);
    // The drain loses 10,000 in 1000 ms, or 10 per ms, so 512 ms bring it to about 14,880, inside
    // the tolerance of 200 around 15,000.
    rig.runFor(512);
    // About half way: 15,000 within a frame's worth.
    std::string number = sprite->shownNumber();
    // std::stoi stops at the first character that is no digit, so "14,880" would read as 14 with
    // its comma left in.
    number.erase(std::remove(number.begin(), number.end(), ','), number.end());
    const int32_t shown = std::stoi(number);
    EXPECT_NEAR(shown, 15000, 200);
    // 512 + 560 = 1072 ms, just past the 1000 ms of the drain.
    rig.runFor(560);
    EXPECT_EQ(sprite->shownNumber(), "10,000");
    EXPECT_DOUBLE_EQ(sprite->barWidth(), 232);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(sprite->executing());
    // The stub belongs to a drain that ends at zero; this one ends at 10,000.
    EXPECT_FALSE(sprite->stub());
}

TEST_F(RaidBossHpSpriteTest, NothingToDrainEndsOnTheFirstFrame)
{
    // An end equal to the start and an end above it are treated alike: the number jumps to the end
    // value and the callback comes at once, without using the 1000 ms.
    for (const auto& [from, to] : std::vector<std::pair<int32_t, int32_t>>{{500, 500}, {500, 800}}) {
        calls = 0;
        auto sprite = gauge(from, to, 1000);
        sprite->setExecute(true);
        rig.frame();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(sprite->shownNumber(), std::to_string(to));
    }
}

TEST_F(RaidBossHpSpriteTest, AtZeroTheStubShrinksAwayAfterTheCallback)
{
    auto sprite = gauge(3000, 0, 6000, 300);
    sprite->setExecute(true);
    const int ended = 0;
    int t = ended;
    // The time is counted in frames of 16 ms; the limit of 1000 ends the loop if the callback
    // never comes. The tolerance of 32 below is two such frames.
    while (calls == 0 && t < 1000) {
        rig.frame();
        t += 16;
    }
    EXPECT_NEAR(t, 300, 32);
    EXPECT_EQ(sprite->shownNumber(), "0");
    ASSERT_TRUE(sprite->stub()) << "the callback runs as the shrink starts";
    // At zero the bar itself is gone and only the 16 px stub is left to shrink, which is over
    // within the next 200 ms.
    EXPECT_FALSE(sprite->bar());
    EXPECT_EQ(sprite->stub()->width, 16);
    rig.runFor(200);
    EXPECT_FALSE(sprite->stub());
    EXPECT_EQ(calls, 1);
}

TEST_F(RaidBossHpSpriteTest, NoMaximumOrNoTimeIsNoDivision)
{
    // A maximum of 0 has no share to work out, so the bar is 0 wide. A duration of 0 ends the
    // drain on the first frame instead of dividing by it.
    auto empty = gauge(100, 0, 0);
    EXPECT_DOUBLE_EQ(empty->barWidth(), 0);
    auto instant = gauge(100, 40, 100, 0);
    instant->setExecute(true);
    rig.frame();
    EXPECT_EQ(instant->shownNumber(), "40");
    EXPECT_EQ(calls, 1);
}

TEST_F(RaidBossHpSpriteTest, TheMaximumFollowsTheNumbersLastDigitByThreePixelsWhateverIsLeft)
{
    struct Case {
        int32_t from, to, max;
    };
    for (const Case& c : {Case{1200000, 1199751, 1200000}, Case{20000, 0, 20000}, Case{1234567, 1000000, 2469134}}) {
        auto sprite = gauge(c.from, c.to, c.max, 100);
        const auto& number = *sprite->number();
        const double gutter = plat::TextField::GUTTER;
        // Right-aligned: the number's text ends one gutter before its field does.
        const double numberEnd = number.x + tav::RaidBossHpSprite::NUMBER_FIELD - gutter;
        // The maximum's text starts one gutter inside its field, so the gutter is added to compare
        // text edge with text edge.
        EXPECT_DOUBLE_EQ(sprite->maximumX() + gutter, numberEnd + 3) << c.from;
        // The start's text begins the caption's width and 4 px from where the caption's field does.
        tav::UiTextStyle style;
        style.font = tav::CommonUIDesc::titleFontName;
        style.size = 24;
        style.width = tav::RaidBossHpSprite::WIDTH;
        // This field is never shown; it is made only to measure how wide the caption is in the
        // title font.
        const auto caption = tav::UiTextFields::make(style, "HP");
        EXPECT_NEAR(numberEnd - number.labelText()->textWidth(),
            tav::RaidBossHpSprite::TEXT_LEFT + caption->textWidth() + 4, 0.5)
            << c.from;
        sprite->setExecute(true);
        rig.runFor(200);
        // The number left ends where the start ended, however much narrower it is.
        EXPECT_DOUBLE_EQ(sprite->number()->x + tav::RaidBossHpSprite::NUMBER_FIELD - gutter, numberEnd) << c.from;
    }
}
