/*
 * Checks the clear-rank panel from the campaign data passed to setup down to the text, colours and
 * height of its blocks. The fixture puts one panel on a screen and supplies the bonus texts, so
 * the expected strings come from known patterns. Most checks read the blocks that setup built,
 * while the bonus arithmetic is checked straight through the static bonusLines. Setup can be
 * called again on the same panel, and each call replaces what the previous one showed.
 */
#include "support/UiRig.h"

#include "tav/data/compati/CampaignClearRankParam.h"
#include "tav/data/compati/CampaignDef.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/world/ClearRankContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using strelltest::UiRig;
using tav::CampaignClearRankParam;
using tav::CampaignDef;
using tav::ClearRankContainer;
using Line = ClearRankContainer::Line;

namespace {

// Bonuses are percentages on top of 100, so a reward of 50 reads x1.5. A limit of zero or less
// makes the rank open, with no time of its own.
std::shared_ptr<CampaignClearRankParam> rank(int32_t id, int32_t limit, int16_t reward = 0, int16_t drop = 0)
{
    auto r = std::make_shared<CampaignClearRankParam>();
    r->id = id;
    r->timelimit = limit;
    r->rewardBonus = reward;
    r->dropBonus = drop;
    return r;
}

struct ClearRankContainerTest : ::testing::Test {
    void SetUp() override
    {
        // The screen has to exist before the panel is added to it, and the frame afterwards lets
        // the panel load before a test calls setup.
        rig.startScreen();
        tav::CommonUIDesc::init();
        rig.texts->texts["zone.rank.bonus.drop"] = "drop x%1.%2";
        rig.texts->texts["zone.rank.bonus.reward"] = "reward x%1.%2";
        rig.texts->texts["zone.rank.bonus.none"] = "none";
        panel = std::make_shared<ClearRankContainer>();
        rig.screen->add(panel);
        rig.frame();
    }
    UiRig rig;
    std::shared_ptr<ClearRankContainer> panel;
};

} // namespace

TEST_F(ClearRankContainerTest, RanksReadTheirLimitsAndTheOpenRankOneHundredthOverTheLongest)
{
    ASSERT_TRUE(panel->isLoaded());
    CampaignDef campaign;
    campaign.ranks = std::vector<std::shared_ptr<CampaignClearRankParam>>{rank(0, 60, 50, 30), rank(1, 120, 20, 10), rank(2, 0)};
    // The 1 matches the middle rank, whose id and position are both 1, so only that block is
    // achieved. The last argument is the event bonus, none here.
    panel->setup(campaign, 1, 0);
    EXPECT_TRUE(panel->visible);
    ASSERT_EQ(panel->blocks().size(), 3u);
    const char* letters[] = {"A", "B", "C"};
    const char* times[] = {"01:00.00", "02:00.00", "02:00.01"};
    const char* keys[] = {"zone.rank.time.within", "zone.rank.time.within", "zone.rank.time.over"};
    const uint32_t colors[] = {0xFFFF4C4C, 0xFF4DFF4C, 0xFF4CFFFF};
    for (size_t i = 0; i < 3; ++i) {
        const auto& block = panel->blocks()[i];
        EXPECT_EQ(block.letter, letters[i]);
        EXPECT_EQ(block.time, times[i]);
        EXPECT_EQ(block.timeKey, keys[i]);
        EXPECT_EQ(block.letterColor, colors[i]);
        EXPECT_EQ(block.achieved, i == 1);
    }
    // The drop line comes before the reward line, although rank() takes the reward first.
    EXPECT_EQ(panel->blocks()[0].bonus, (std::vector<Line>{{"drop x1.3", 0xFFFFF04C}, {"reward x1.5", 0xFFFFF04C}}));
    EXPECT_EQ(panel->blocks()[2].bonus, (std::vector<Line>{{"none", 0xFFFFFFFF}}));
    // 41 px of title, then 81 px and 23 px a line for each block.
    EXPECT_EQ(panel->panelHeight(), 41 + (81 + 46) + (81 + 46) + (81 + 23));

    CampaignDef open;
    // No rank has a positive limit, so the longest counts as zero and both blocks read one
    // hundredth of a second. The -5 must not pull the time below that, and -1 as the reached rank
    // marks no block.
    open.ranks = std::vector<std::shared_ptr<CampaignClearRankParam>>{rank(0, 0), rank(1, -5)};
    panel->setup(open, -1, 0);
    for (const auto& block : panel->blocks()) {
        EXPECT_EQ(block.time, "00:00.01");
        EXPECT_FALSE(block.achieved);
    }
}

TEST_F(ClearRankContainerTest, BonusLinesAndTheEventBonus)
{
    struct Case {
        int16_t reward;
        int16_t drop;
        int32_t event;
        std::vector<Line> lines;
    };
    // The event bonus is added to the reward only: 10 + 20 gives x1.3 in the event colour, while
    // the drop of 20 stays x1.2. Digits past the tenth are cut, so a drop of 5 reads x1.0, yet the
    // line still appears because the bonus is not zero.
    const Case cases[] = {
        {0, 0, 0, {{"none", 0xFFFFFFFF}}},
        {0, 0, 20, {{"reward x1.2", 0xFFFF7ED4}}},
        {0, 5, 0, {{"drop x1.0", 0xFFFFF04C}}},
        {0, 150, 0, {{"drop x2.5", 0xFFFFF04C}}},
        {10, 20, 20, {{"drop x1.2", 0xFFFFF04C}, {"reward x1.3", 0xFFFF7ED4}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClearRankContainer::bonusLines(*rank(0, 60, c.reward, c.drop), c.event), c.lines)
            << c.reward << "/" << c.drop << "/" << c.event;
}

TEST_F(ClearRankContainerTest, ACampaignWithoutRanksHidesThePanelUntilOneWithRanks)
{
    CampaignDef plain;
    // This campaign leaves its ranks unset. The second setup runs on the same panel, so it proves
    // that hiding is undone.
    panel->setup(plain, -1, 0);
    EXPECT_FALSE(panel->visible);
    CampaignDef ranked;
    ranked.ranks = std::vector<std::shared_ptr<CampaignClearRankParam>>{rank(0, 60)};
    panel->setup(ranked, 0, 0);
    EXPECT_TRUE(panel->visible);
    EXPECT_TRUE(panel->blocks()[0].achieved);
}
