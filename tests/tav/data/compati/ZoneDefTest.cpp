/*
 * Checks the rules that zones and campaigns derive from their plain data: number ranges, list
 * lookups, clocks, clear ranks, opening conditions, music and enemy levels. Two helpers build
 * ranks and campaigns with a given number of waves; the rest is set field by field in each test.
 * Several cases concern lists that are absent, empty or too short, because each of these can have
 * a different meaning.
 */
#include "tav/data/compati/ZoneDef.h"

#include <gtest/gtest.h>

#include <set>

using namespace tav;

namespace {

std::shared_ptr<CampaignClearRankParam> rank(int32_t id, int32_t limit)
{
    auto r = std::make_shared<CampaignClearRankParam>();
    r->id = id;
    r->timelimit = limit;
    return r;
}

std::shared_ptr<CampaignDef> campaignWithWaves(size_t waves)
{
    auto campaign = std::make_shared<CampaignDef>();
    // The list is present even for zero waves, unlike in a default CampaignDef, where it has not
    // been created.
    campaign->waves.emplace();
    for (size_t i = 0; i < waves; ++i)
        campaign->waves->push_back(std::make_shared<CampaignWaveParam>());
    return campaign;
}

} // namespace

TEST(ZoneDef, IdRangesClearIndexesAndStageNumbers)
{
    struct Case {
        int32_t id, clearIndex, stage;
        bool normal, event, extra;
    };
    // The stage number repeats in tens: id 11 gives (11 - 1) % 10 + 1 = 1 and id 130 gives 10. The
    // clear index starts at 0 for normal zones, so id 1 gives 0, but event and extra zones keep
    // their offset from 1000 and 2000: 1005 gives 5 and not 4.
    const Case cases[] = {
        {1, 0, 1, true, false, false},
        {10, 9, 10, true, false, false},
        {11, 10, 1, true, false, false},
        {130, 129, 10, true, false, false},
        {1005, 5, 5, false, true, false},
        {2001, 1, 1, false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZoneDef::clearIndex(c.id), c.clearIndex) << c.id;
        EXPECT_EQ(ZoneDef::stageNumber(c.id), c.stage) << c.id;
        EXPECT_EQ(ZoneDef::isNormalZone(c.id), c.normal) << c.id;
        EXPECT_EQ(ZoneDef::isEventZone(c.id), c.event) << c.id;
        EXPECT_EQ(ZoneDef::isExtraZone(c.id), c.extra) << c.id;
    }
    // In C++ (0 - 1) % 10 is -1, so the plain formula would give 0 here; the result has to wrap
    // round to 10.
    EXPECT_EQ(ZoneDef::stageNumber(0), 10) << "a zone id below 1 still gives a number from 1 to 10";
}

TEST(ZoneDef, CampaignIdsAreListIndexesAndWavelessCampaignsFightCampaignZero)
{
    ZoneDef zone;
    // The wave counts differ so that a size tells which campaign answered. The third campaign has
    // no wave list, so wavesOf(2) returns the two waves of campaign 0.
    zone.campaigns = std::vector<std::shared_ptr<CampaignDef>>{campaignWithWaves(2), campaignWithWaves(3),
                                                               std::make_shared<CampaignDef>()};
    EXPECT_EQ(zone.campaign(2), (*zone.campaigns)[2]) << "campaign id 2 is the third element";
    EXPECT_EQ(zone.campaign(3), nullptr);
    EXPECT_EQ(zone.campaign(-1), nullptr);
    EXPECT_EQ(zone.wavesOf(1).size(), 3u);
    EXPECT_EQ(zone.wavesOf(2).size(), 2u) << "no waves of its own";
    EXPECT_EQ(ZoneDef().wavesOf(0).size(), 0u);
}

TEST(CampaignDef, ClockByTypeLimitAndCountTime)
{
    struct Case {
        int32_t type, limit;
        bool countTime;
        CampaignDef::Clock clock;
    };
    // countTime takes precedence over the limit and works without one, as the TYPE_HARD row shows.
    // Counting down needs both the time attack type and a limit; a normal campaign with limit 90
    // has no clock.
    const Case cases[] = {
        {CampaignDef::TYPE_TIMEATTACK, 0, false, CampaignDef::Clock::None},
        {CampaignDef::TYPE_TIMEATTACK, 90, false, CampaignDef::Clock::CountDown},
        {CampaignDef::TYPE_TIMEATTACK, 90, true, CampaignDef::Clock::CountUp},
        {CampaignDef::TYPE_NORMAL, 90, false, CampaignDef::Clock::None},
        {CampaignDef::TYPE_HARD, 0, true, CampaignDef::Clock::CountUp},
    };
    for (const Case& c : cases) {
        CampaignDef campaign;
        campaign.type = c.type;
        campaign.timelimit = c.limit;
        campaign.countTime = c.countTime;
        EXPECT_EQ(campaign.clock(), c.clock) << c.type << " " << c.limit << " " << c.countTime;
    }
}

TEST(CampaignDef, RankInReachAtAClearTime)
{
    CampaignDef campaign;
    EXPECT_EQ(campaign.rankInReach(10), nullptr) << "no ranks";
    // Listed out of order on purpose: the smallest limit that the time does not exceed wins.
    campaign.ranks = std::vector<std::shared_ptr<CampaignClearRankParam>>{
        rank(CampaignClearRankParam::RANK_C, 0), rank(CampaignClearRankParam::RANK_B, 120),
        rank(CampaignClearRankParam::RANK_A, 60)};
    const std::pair<double, const char*> cases[] = {{45, "A"}, {60, "A"}, {60.5, "B"}, {90, "B"}, {150, "C"}};
    for (const auto& [seconds, label] : cases)
        EXPECT_EQ(campaign.rankInReach(seconds)->label(), label) << seconds;
    // Removes RANK_C, the first element as listed above. 150 then exceeds both remaining limits,
    // 60 and 120, and no rank is left.
    campaign.ranks->erase(campaign.ranks->begin());
    EXPECT_EQ(campaign.rankInReach(150), nullptr) << "no rank without a limit";
}

TEST(CampaignDef, RequestedCampaignGroups)
{
    using Groups = std::optional<std::vector<std::vector<int32_t>>>;
    struct Case {
        Groups groups;
        std::set<int32_t> cleared;
        bool met;
    };
    // One complete group is enough, but a group needs each of its campaigns: either 0 alone, or 1
    // and 2 together. With only 1 cleared, the first group lacks 0 and the second lacks 2.
    const Groups zeroOrOneAndTwo = std::vector<std::vector<int32_t>>{{0}, {1, 2}};
    const Case cases[] = {
        {std::nullopt, {}, true},
        {zeroOrOneAndTwo, {0}, true},
        {zeroOrOneAndTwo, {1, 2}, true},
        {zeroOrOneAndTwo, {1}, false},
        {zeroOrOneAndTwo, {}, false},
        {Groups{std::vector<std::vector<int32_t>>{}}, {0, 1, 2}, false}, // an empty list of groups never opens
        {Groups{std::vector<std::vector<int32_t>>{std::vector<int32_t>{}}}, {}, true}, // an empty group is met
    };
    for (const Case& c : cases) {
        CampaignDef campaign;
        campaign.requestedCampaign = c.groups;
        // The campaign does not know what has been cleared; it asks this callback about each index
        // it needs.
        EXPECT_EQ(campaign.requestsMet([&](int32_t index) { return c.cleared.count(index) > 0; }), c.met);
    }
}

TEST(CampaignDef, EnemiesMusicAndLevels)
{
    CampaignEnemyParam enemy;
    EXPECT_EQ(enemy.startSkillIndex(), 0) << "no list";
    // Only a list with exactly one entry fixes the starting skill. With two entries the start is
    // index 0, not the first entry, 1.
    const std::pair<std::vector<int32_t>, int32_t> skills[] = {{{2}, 2}, {{1, 2}, 0}, {{}, 0}};
    for (const auto& [list, index] : skills) {
        enemy.skillIndices = list;
        EXPECT_EQ(enemy.startSkillIndex(), index);
    }

    CampaignDef campaign;
    // -1 leaves the choice to the zone: 14 % 6 = 2. Any index set explicitly, like 4 below,
    // ignores the zone id.
    campaign.musicIndex = -1;
    EXPECT_EQ(campaign.musicNumber(14), 2) << "zone id mod 6";
    campaign.musicIndex = 4;
    EXPECT_EQ(campaign.musicNumber(14), 4);

    // The campaign's base is added to the enemy's own level: -10 + 3 = -7 is raised to 0, and 5 +
    // 3 = 8 stays.
    campaign.enemyAtkLvBase = -10;
    campaign.enemyHpLvBase = 5;
    enemy.atkLv = 3;
    enemy.hpLv = 3;
    EXPECT_EQ(campaign.enemyAtkLevel(enemy), 0) << "a negative sum counts as 0";
    EXPECT_EQ(campaign.enemyHpLevel(enemy), 8);
}
