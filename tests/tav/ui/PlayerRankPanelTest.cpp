/*
 * Drives the rank badge by putting numbers into the rig's settings and player, building a panel,
 * calling setup() and reading back its texts, sizes or drawn pixels. setup() is what takes in the
 * player's data, so a test that changes the rank on a living panel calls it again. The fixture's
 * base is rank 10 of 20 with 50 points, and a test overrides just what it varies. The last test
 * runs a card counter on the same fixture.
 */
#include "support/UiRig.h"

#include "tav/ui/CardCounter.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PlayerRankPanel.h"
#include "tav/ui/TextLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using strelltest::UiRig;

namespace {

struct PlayerRankPanelTest : ::testing::Test {
    void SetUp() override
    {
        rig.startScreen();
        tav::CommonUIDesc::init();
        rig.texts->texts["garage.combine.level.max"] = "MAX";
        rig.settings().playerRank->maxRank = 20;
        // Twenty entries, one for each rank up to maxRank, all 200, so the rate is the same
        // whichever entry the panel reads.
        std::vector<int32_t> needs(20, 200);
        rig.settings().playerRank->rankExp = needs;
        rig.player().playerRank = 10;
        rig.player().rankPoint = 50;
    }
    UiRig rig;
};

TEST_F(PlayerRankPanelTest, TheBadgeShowsTheRankAndTheProgressToTheNext)
{
    tav::PlayerRankPanel panel;
    ASSERT_TRUE(panel.isLoaded());
    panel.setup();
    EXPECT_EQ(panel.rankText()->text(), "10");
    // 50 of 200 points is 25 %, which makes the gauge 115 * 0.25 = 28.75 px wide.
    EXPECT_EQ(panel.rateText()->text(), "25 %");
    EXPECT_DOUBLE_EQ(panel.gaugeWidth(), 115 * 25 / 100.0);
    EXPECT_DOUBLE_EQ(panel.width, 175);
    EXPECT_DOUBLE_EQ(panel.height, 78);

    // At maxRank the points no longer count: they are still 50, yet the text turns to MAX and the
    // gauge takes its full 115 px.
    rig.player().playerRank = 20;
    panel.setup();
    EXPECT_EQ(panel.rateText()->text(), "MAX");
    EXPECT_DOUBLE_EQ(panel.gaugeWidth(), 115) << "a full gauge at the top rank";
}

TEST_F(PlayerRankPanelTest, TheGaugeFillsToTheRateAndShowsNothingAtNone)
{
    // A fill picture of 12 px of fixed borders; the fill starts 42 px in.
    const uint32_t FILL = 0xFF00FF00;
    rig.assets->colors["builtin/rankgauge"] = FILL;
    rig.assets->sizes["builtin/rankgauge"] = {14, 14};
    struct Case {
        int32_t rankPoint;
        int rightmost; // -1: no fill at all
    };
    // 2 of 200 points is 1 %, or 1.15 px, less than the picture's fixed borders, so the fill is
    // held at 12 px and ends at x 53. 50 points give 28.75 px, drawn as 28 and ending at 69. Zero
    // points must draw nothing at all, not the 12 px of borders.
    for (const Case c : {Case{0, -1}, Case{2, 42 + 12 - 1}, Case{50, 42 + 28 - 1}}) {
        SCOPED_TRACE(c.rankPoint);
        rig.player().rankPoint = c.rankPoint;
        tav::PlayerRankPanel panel;
        // Asked for ahead of setup(), so that the face drawn there can still be read afterwards.
        panel.keepBitmapData(true);
        panel.setup();
        const plat::Bitmap* face = panel.getKeptBitmapData();
        ASSERT_NE(face, nullptr);
        int rightmost = -1;
        for (int y = 0; y < face->height(); ++y)
            for (int x = 0; x < face->width(); ++x)
                if (face->getPixel32(x, y) == FILL)
                    rightmost = std::max(rightmost, x);
        EXPECT_EQ(rightmost, c.rightmost);
    }
}

TEST_F(PlayerRankPanelTest, TheRankStaysInsideTheStarAtEveryNumberOfDigits)
{
    // At 32 px a two-digit rank ran over the star's arms into the gauge beside it; the number is set
    // smaller until it fits the star's body, centred on the star where the one-digit rank stands.
    rig.settings().playerRank->maxRank = 999;
    rig.settings().playerRank->rankExp = std::vector<int32_t>(999, 200);
    const double starCentre = 4 + 70 / 2.0;
    struct Case {
        int rank;
        bool fullSize;
    };
    double oneDigitMiddle = 0;
    // Rank 1 has to come first: it sets oneDigitMiddle, which the later cases are measured
    // against.
    for (const Case c : {Case{1, true}, Case{12, false}, Case{100, false}, Case{999, false}}) {
        SCOPED_TRACE(c.rank);
        rig.player().playerRank = c.rank;
        tav::PlayerRankPanel panel;
        panel.setup();
        const auto& field = *panel.rankText();
        ASSERT_EQ(field.text(), std::to_string(c.rank));
        const auto line = tav::TextLine::of(field);
        EXPECT_LE(line.right - line.left + plat::TextField::GUTTER, tav::PlayerRankPanel::RANK_ROOM);
        EXPECT_NEAR((line.left + line.right) / 2, starCentre, 1);
        const double middle = (line.top + line.bottom) / 2;
        if (c.rank == 1)
            oneDigitMiddle = middle;
        EXPECT_NEAR(middle, oneDigitMiddle, 1) << "no higher or lower than the one-digit rank";
        // Without this check a font narrow enough to fit at full size would pass the width check
        // with no shrinking done.
        EXPECT_EQ(field.format().size == tav::PlayerRankPanel::RANK_SIZE, c.fullSize) << field.format().size;
    }
}

TEST_F(PlayerRankPanelTest, ACardCounterChangesOnlyItsCount)
{
    tav::CardCounter counter(3, 10);
    EXPECT_EQ(counter.countText()->text(), "3");
    EXPECT_EQ(counter.maxText()->text(), "/ 10");
    EXPECT_DOUBLE_EQ(counter.width, 200);
    counter.refresh(4);
    EXPECT_EQ(counter.countText()->text(), "4");
    EXPECT_EQ(counter.maxText()->text(), "/ 10");
    EXPECT_DOUBLE_EQ(tav::CardCounter(1, 2, true).width, 125) << "narrower without the icon";
}

} // namespace
