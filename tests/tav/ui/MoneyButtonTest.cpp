/*
 * Checks price buttons and menu buttons by reading pixels of what they drew and the state of their
 * text fields. The fake pictures have one flat colour each, orange for the background and blue for
 * the icons, so a single pixel tells whether an icon is there. The buttons are never added to a
 * screen: each is built, looked at and dropped. The fixture therefore has to have pictures, texts
 * and the shared UI images ready before a test builds its first one.
 */
#include "support/UiRig.h"

#include "tav/data/GameSetting.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LeftImageButton.h"
#include "tav/ui/MoneyButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using strelltest::UiRig;
using tav::MoneyButton;

namespace {

constexpr uint32_t ORANGE = 0xFFFF8000;
constexpr uint32_t ICON = 0xFF0000FF;

struct MoneyButtonTest : ::testing::Test {
    void SetUp() override
    {
        rig.assets->colors = {{"builtin/btn_matorange", ORANGE},     {"builtin/money_32x32", ICON},
                              {"builtin/money", ICON},               {"builtin/magicstone", ICON},
                              {"builtin/menu_help", ICON},           {"builtin/menu_twitter", ICON}};
        rig.assets->sizes = {{"builtin/money_32x32", {32, 32}}, {"builtin/money", {40, 40}},
                             {"builtin/magicstone", {40, 40}}, {"builtin/menu_help", {60, 60}},
                             {"builtin/menu_twitter", {60, 60}}};
        // These two bytes are the yen sign in UTF-8.
        rig.texts->texts["realmoney.mark"] = "\xC2\xA5";
        rig.startScreen();
        tav::CommonUIDesc::init();
    }
    UiRig rig;
};

TEST_F(MoneyButtonTest, EachKindShowsItsCurrencyAndThePriceWithCommas)
{
    // What a kind should draw: an icon at the left, an outline around the number, a currency mark.
    struct Case {
        int kind;
        bool icon;
        bool outlined;
        bool mark;
    };
    const std::vector<Case> cases{
        {MoneyButton::TYPE_MONEY, true, false, false},        {MoneyButton::TYPE_MONEY_LARGE, true, true, false},
        {MoneyButton::TYPE_STONE, false, false, false},       {MoneyButton::TYPE_STONE_LARGE, true, true, false},
        {MoneyButton::TYPE_REALMONEY, false, true, true},
    };
    for (const auto& c : cases) {
        MoneyButton button(c.kind, 178, 45, 1234567);
        EXPECT_EQ(button.priceText()->text(), "1,234,567") << c.kind;
        // The outline is a filter on the price field, so a field with a filter counts as outlined.
        EXPECT_EQ(bool(button.priceText()->filter()), c.outlined) << c.kind;
        // The icon sits at LEFT_MIDDLE, 6 px in and 1 px up.
        const uint32_t left = button.brush().getPixel32(6 + 5, 45 / 2 - 1);
        // The sample at x 11, y 22 - 1 = 21 lies 5 px inside the left edge of an icon, whether
        // that is 32 or 40 px wide. TYPE_STONE draws none there, though its large form does.
        EXPECT_EQ(left == ICON, c.icon) << c.kind;
        EXPECT_EQ(button.markText()->text() == "\xC2\xA5" && c.kind == MoneyButton::TYPE_REALMONEY, c.mark)
            << c.kind;
        // Right-aligned in a field 6 px narrower than the button: the number ends 6 px before the edge.
        EXPECT_DOUBLE_EQ(button.priceText()->width(), 178 - 6);
    }
    MoneyButton none(9, 178, 45, 5);
    EXPECT_EQ(none.brush().getPixel32(11, 21), ORANGE) << "an unknown kind draws the background only";
}

TEST_F(MoneyButtonTest, ThePublishersStorePriceButtonIsWiderAndWaitsForTheCurrencyMark)
{
    struct Case {
        const char* locale;
        int width;
        double markWidth;
        double markSize;
    };
    // Both rows ask for a width of 164. Under ja the store button keeps it; under en it grows by
    // 45 to 209, its mark field widens from 40 to 60 and the letters of the mark shrink from 28 to
    // 22.
    for (const auto& c : std::vector<Case>{{"ja", 164, 40, 28}, {"en", 209, 60, 22}}) {
        UiRig::setLocale(c.locale);
        MoneyButton store(MoneyButton::TYPE_REALMONEY, 164, 57, 120);
        EXPECT_DOUBLE_EQ(store.width, c.width) << c.locale;
        EXPECT_DOUBLE_EQ(store.markText()->width(), c.markWidth) << c.locale;
        EXPECT_EQ(store.markText()->format().size, c.markSize) << c.locale;
        MoneyButton coins(MoneyButton::TYPE_MONEY, 164, 57, 120);
        EXPECT_DOUBLE_EQ(coins.width, 164) << "only the store price grows: " << c.locale;
    }
    // Each check builds a new button, because the mark is taken from GameSetting::realmoneymark
    // during construction.
    EXPECT_EQ(MoneyButton(MoneyButton::TYPE_REALMONEY, 164, 57).markText()->text(), "")
        << "no mark until the store has told its currency";
    tav::GameSetting::realmoneymark = "$";
    EXPECT_EQ(MoneyButton(MoneyButton::TYPE_REALMONEY, 164, 57).markText()->text(), "$");
}

TEST_F(MoneyButtonTest, AMenuRowShowsTheIconOfItsKindBesideItsCaption)
{
    const tav::LeftImageButton help(tav::LeftImageButton::TYPE_HELP, 312, 80, "Help");
    // The icon starts 6 px in and is 60 px wide, so x 16 is well inside it, and y 40 is half the
    // button's height. The caption at 76 leaves 10 px after the icon's right edge at 66.
    EXPECT_EQ(help.brush().getPixel32(6 + 10, 40), ICON);
    EXPECT_EQ(help.caption()->text(), "Help");
    EXPECT_DOUBLE_EQ(help.caption()->x(), 76);
    // iconOf gives the bare picture name, without the builtin/ folder used for loading.
    EXPECT_EQ(*tav::LeftImageButton::iconOf(tav::LeftImageButton::TYPE_TWITTER), "menu_twitter");
    const tav::LeftImageButton unknown(12, 312, 80, "Other");
    EXPECT_EQ(unknown.brush().getPixel32(6 + 10, 40), ORANGE) << "a kind past 11 has no icon";
}

} // namespace
