/*
 * Checks how a raid group fills in unset fields and how it lists its defeat prizes: which levels
 * are shown, which count as acquired and where the list scrolls to. Each getter is tried first
 * with its fallback and then with the overriding field set on the same object, so the order of the
 * steps matters.
 */
#include "tav/data/compati/RaidGroupDef.h"

#include <gtest/gtest.h>

using namespace tav;

namespace {

std::shared_ptr<RaidDefeatRewardDef> prize(int32_t level)
{
    auto entry = std::make_shared<RaidDefeatRewardDef>();
    entry->level = level;
    return entry;
}

} // namespace

TEST(RaidGroupDef, DefaultsOfRankMusicAndAttackLevel)
{
    RaidGroupDef group;
    EXPECT_EQ(group.minimumRank(), 1) << "0 is taken as 1";
    group.reviceMinimumRank = 15;
    EXPECT_EQ(group.minimumRank(), 15);
    group.musicIndex = -1;
    EXPECT_EQ(group.musicNumber(), 13);
    group.musicIndex = 2;
    EXPECT_EQ(group.musicNumber(), 2);
    // The attack level follows maxLevel until maxLevelForAttack is set.
    group.maxLevel = 60;
    EXPECT_EQ(group.attackLevel(), 60);
    group.maxLevelForAttack = 45;
    EXPECT_EQ(group.attackLevel(), 45);
    group.bossBlurLevel = 3;
    EXPECT_EQ(group.bossCombineLook(), 3);
    // Once a boss is present, its numCombines wins over bossBlurLevel.
    group.boss = std::make_shared<CampaignEnemyParam>();
    group.boss->numCombines = 5;
    EXPECT_EQ(group.bossCombineLook(), 5);
}

TEST(RaidGroupDef, DefeatPrizeListShowsLevelsUpToTheMaximum)
{
    RaidGroupDef group;
    group.maxLevel = 25;
    // With the maximum at 25, the prize for level 30 is left out.
    group.defeatRewards = std::vector<std::shared_ptr<RaidDefeatRewardDef>>{prize(10), prize(20), prize(30)};
    group.rescueDefeatRewards = std::vector<std::shared_ptr<RaidDefeatRewardDef>>{prize(5)};
    const auto shown = group.shownDefeatRewards(false);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1]->level, 20);
    EXPECT_EQ(group.shownDefeatRewards(true).size(), 1u);

    struct Case {
        int32_t entryLevel, raidLevel;
        bool reported, acquired;
    };
    // A prize below the raid level is acquired whatever was reported, one above it is not, and at
    // the same level the report decides.
    const Case cases[] = {{10, 20, false, true}, {20, 20, true, true}, {20, 20, false, false}, {20, 15, true, false}};
    for (const Case& c : cases)
        EXPECT_EQ(group.isDefeatRewardAcquired(*prize(c.entryLevel), c.raidLevel, c.reported), c.acquired)
            << c.entryLevel << " at " << c.raidLevel;
    group.disableAcquireCheck = true;
    EXPECT_FALSE(group.isDefeatRewardAcquired(*prize(10), 20, true));

    EXPECT_EQ(RaidGroupDef::defeatRewardScrollIndex(shown, 20), 1u);
    // Level 15 lies between prizes 10 and 20 and scrolls to 10; level 1 reaches none and stays at
    // the top.
    EXPECT_EQ(RaidGroupDef::defeatRewardScrollIndex(shown, 15), 0u);
    EXPECT_EQ(RaidGroupDef::defeatRewardScrollIndex(shown, 1), 0u);
}
