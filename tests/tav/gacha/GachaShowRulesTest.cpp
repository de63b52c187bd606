// The pure rules of the gacha's displays: the count-down's fields, the summary's grid and marks, the
// line-up card's level cap and fonts, the result show's celebration by rarity.
#include "tav/gacha/GachaExtraPanel.h"
#include "tav/gacha/GachaLineupSprite.h"
#include "tav/gacha/GachaResultDialog.h"
#include "tav/gacha/GachaResultDirect.h"
#include "tav/gacha/GachaTimeCountPanel.h"

#include "tav/data/compati/RoboData.h"

#include <gtest/gtest.h>

using tav::GachaLineupSprite;
using tav::GachaResultDialog;
using tav::GachaResultDirect;
using tav::GachaTimeCountPanel;

// Hours never roll over into days and may grow past two digits, while minutes and seconds stay
// below 60. For example 3600 * 7 + 61 seconds is 7 hours, 1 minute and 1 second, giving "07",
// "01", "01".
TEST(GachaShowRules, TheCountDownShowsAtLeastTwoHourDigits)
{
    const std::pair<int64_t, std::array<std::string, 3>> cases[] = {
        {0, {"00", "00", "00"}},          {59, {"00", "00", "59"}},         {3600 * 7 + 61, {"07", "01", "01"}},
        {3600 * 120 + 3599, {"120", "59", "59"}}, {3600 * 99 + 60 * 59 + 59, {"99", "59", "59"}},
    };
    for (const auto& [seconds, fields] : cases)
        EXPECT_EQ(GachaTimeCountPanel::format(seconds), fields) << seconds;
}

// From two robos on there are two rows, and the columns are half the count rounded up, so 11 robos
// need 6 columns. Going from five columns to six adds 104 to the width (572 to 676), while one and
// two columns share 262, the narrowest window.
TEST(GachaShowRules, TheSummaryGridFillsTheFirstRowThenTheSecond)
{
    struct Case {
        int robos;
        int columns;
        int rows;
        int width;
    } cases[] = {{1, 1, 1, 262}, {2, 1, 2, 262}, {3, 2, 2, 262}, {10, 5, 2, 572}, {11, 6, 2, 676}};
    for (const auto& c : cases) {
        const auto grid = GachaResultDialog::gridOf(c.robos);
        EXPECT_EQ(grid.columns, c.columns) << c.robos;
        EXPECT_EQ(grid.rows, c.rows) << c.robos;
        EXPECT_EQ(grid.windowWidth, c.width) << c.robos;
        // The height depends on the rows alone: 292 for one row, 412 for two.
        EXPECT_EQ(grid.windowHeight, 172 + 120 * c.rows) << c.robos;
    }
}

TEST(GachaShowRules, TheSummaryWindowStandsClearOfTheBonusPanelInsideTheCanvas)
{
    constexpr double CANVAS = 1136;
    // Left edge of the bonus panel, which is placed from the canvas's right edge. The window has
    // to end at least EXTRA_GAP before it.
    const double extraX = CANVAS - GachaResultDialog::EXTRA_RIGHT - tav::GachaExtraPanel::WIDTH;
    for (int n = 1; n <= 11; ++n) {
        const auto grid = GachaResultDialog::gridOf(n);
        const double centred = (CANVAS - grid.windowWidth) / 2;
        // The last argument says whether the bonus panel is shown; without it the window is
        // centred whatever its size.
        EXPECT_EQ(GachaResultDialog::windowXOf(grid, CANVAS, false), centred) << n;
        const double x = GachaResultDialog::windowXOf(grid, CANVAS, true);
        EXPECT_GE(x, 0) << n;
        EXPECT_LE(x + grid.windowWidth + GachaResultDialog::EXTRA_GAP, extraX) << n;
        // Only a window that reaches under the panel leaves the centre.
        if (centred + grid.windowWidth + GachaResultDialog::EXTRA_GAP <= extraX)
            EXPECT_EQ(x, centred) << n;
    }
    // Guards against a window that merely stays centred: eleven robos make it 676 wide, so its
    // centre position is 230, and with the panel shown it must start further left than that.
    EXPECT_LT(GachaResultDialog::windowXOf(GachaResultDialog::gridOf(11), CANVAS, true),
              (CANVAS - GachaResultDialog::gridOf(11).windowWidth) / 2);
}

// The first argument is the robo as it was owned before the draw, the second the new flag. An
// owned robo decides the mark alone, so the flag counts only when that robo is null.
TEST(GachaShowRules, ALimitBreakMarkWinsOverTheNewMark)
{
    const auto owned = std::make_shared<tav::RoboData>();
    EXPECT_STREQ(GachaResultDialog::markOf(owned, 1), "ico_gacharesult_limitbreak");
    EXPECT_STREQ(GachaResultDialog::markOf(owned, 0), "ico_gacharesult_limitbreak");
    EXPECT_STREQ(GachaResultDialog::markOf(nullptr, 1), "ico_gacharesult_new");
    // No mark is a null pointer, not an empty name, so callers must check it before using it as a
    // string.
    EXPECT_EQ(GachaResultDialog::markOf(nullptr, 0), nullptr);
}

TEST(GachaShowRules, ALineupCardShowsTheGradeZeroLevelCapAndFontsForItsLanguage)
{
    // The cap starts at 20 and rises by 10 with each rarity, so rarity 3 gives 20 + 30, shown as
    // "/50".
    const std::pair<int32_t, const char*> caps[] = {{0, "/20"}, {1, "/30"}, {2, "/40"}, {3, "/50"}, {4, "/60"}};
    for (const auto& [rarity, text] : caps)
        EXPECT_EQ(GachaLineupSprite::levelCapText(rarity), text);
    struct Case {
        const char* locale;
        double numbers;
        double label;
        double labelY;
        double countY;
    } fonts[] = {{"pt", 18, 12, 91, 107}, {"id", 20, 16, 91, 107}, {"ja", 22, 18, 93, 102}, {"en", 22, 18, 93, 102}};
    for (const auto& c : fonts) {
        const auto f = GachaLineupSprite::fontsFor(c.locale);
        EXPECT_EQ(f.numbers, c.numbers) << c.locale;
        EXPECT_EQ(f.drawLabel, c.label) << c.locale;
        EXPECT_EQ(f.drawLabelY, c.labelY) << c.locale;
        EXPECT_EQ(f.drawCountY, c.countY) << c.locale;
    }
}

// The label depends on rarity and the guaranteed draw, the voice on rarity and the limit break.
// Rarity 3 is where celebrations begin: a guaranteed draw of rarity 2 has no label, whereas one of
// rarity 3 gets "gekirare_rare5" but keeps the plain "gacha.rare" voice. A limit break replaces
// the voice at any listed rarity, even 1, which has no label.
TEST(GachaShowRules, TheCelebrationFollowsRarityAndTheGuaranteedDraw)
{
    struct Case {
        int rarity;
        bool decision;
        bool limitBreak;
        const char* label;
        const char* voice;
    } cases[] = {
        {0, false, false, "", ""},
        {2, true, false, "", ""},
        {3, false, false, "rare", "gacha.rare"},
        {4, false, false, "gekirare", "gacha.rare.super"},
        {4, true, false, "gekirare_rare5", "gacha.rare.super"},
        {3, true, false, "gekirare_rare5", "gacha.rare"},
        {4, false, true, "gekirare", "evolution"},
        {1, false, true, "", "evolution"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GachaResultDirect::effectLabel(c.rarity, c.decision), c.label) << c.rarity << c.decision;
        EXPECT_EQ(GachaResultDirect::voiceKey(c.rarity, c.limitBreak), c.voice) << c.rarity << c.limitBreak;
    }
    // Japanese uses the folder without a language suffix; English has its own, with the same file
    // name.
    EXPECT_EQ(GachaResultDirect::effectPath("ja"), "rsrc/ui/locale/gacha_rareskit.png");
    EXPECT_EQ(GachaResultDirect::effectPath("en"), "rsrc/ui/locale_en/gacha_rareskit.png");
}
