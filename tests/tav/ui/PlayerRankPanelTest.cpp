#include "support/UiRig.h"

#include "tav/ui/CardCounter.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PlayerRankPanel.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(panel.rateText()->text(), "25 %");
    EXPECT_DOUBLE_EQ(panel.gaugeWidth(), 115 * 25 / 100.0);
    EXPECT_DOUBLE_EQ(panel.width, 175);
    EXPECT_DOUBLE_EQ(panel.height, 78);

    rig.player().playerRank = 20;
    panel.setup();
    EXPECT_EQ(panel.rateText()->text(), "MAX");
    EXPECT_DOUBLE_EQ(panel.gaugeWidth(), 115) << "a full gauge at the top rank";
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
