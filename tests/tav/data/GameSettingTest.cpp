// Texts, rule flags, table lookups, definition lookups and formulas of the settings service.
#include "tav/data/GameSetting.h"
#include "tav/data/RaidBattleInfoWrapper.h"

#include "support/ModelFixture.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using strelltest::linear;
using strelltest::steps;
using tav::GameSetting;

namespace {

class GameSettingTest : public ::testing::Test {
protected:
    strelltest::ModelFixture model;
};

TEST_F(GameSettingTest, TextsAnswerTheirFallbacksForMissingKeys)
{
    auto& dict = model.dict();
    dict.uitext.set("empty", "");
    dict.uitext.set("days", "Sun,Mon\\,day,Tue");
    dict.textplain.set("WAVE", "VAGUE");
    dict.others.set("url.info", "https://example.test/info");
    dict.guide = std::vector<std::string>{"g0"};
    dict.voice.set("title", {3, 4});

    EXPECT_EQ(GameSetting::getUIText("empty"), "");
    EXPECT_EQ(GameSetting::getUIText("option.menu.help"), "?option.menu.help");
    EXPECT_EQ(GameSetting::getUITextArray("days", 0), "Sun");
    EXPECT_EQ(GameSetting::getUITextArray("days", 1), "Mon,day");
    EXPECT_EQ(GameSetting::getUITextArray("days", 2), "Tue");
    EXPECT_EQ(GameSetting::getUITextArray("none", 0), "?none");
    EXPECT_EQ(GameSetting::getUITextArrayLength("days"), 3);
    EXPECT_EQ(GameSetting::getUITextArrayWithOutKey("none", 0), std::nullopt);
    EXPECT_EQ(GameSetting::getTextPlain("WAVE"), "VAGUE");
    EXPECT_EQ(GameSetting::getTextPlain("HURRY UP"), "HURRY UP");
    EXPECT_EQ(GameSetting::getOtherText("url.contact"), "?url.contact");
    EXPECT_EQ(GameSetting::getOtherTextWithOutKey("url.info"), "https://example.test/info");
    EXPECT_EQ(GameSetting::getOtherTextWithOutKey("url.help"), std::nullopt);
    EXPECT_EQ(GameSetting::getAnalyticesCode("code.googleanalytics.ios"), std::nullopt);
    EXPECT_EQ(GameSetting::getGuide(0), "g0");
    EXPECT_EQ(GameSetting::getGuide(7), "?7");
    EXPECT_EQ(GameSetting::getNotice(0), "?0");
    EXPECT_EQ(GameSetting::getUIVoice("title"), (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(GameSetting::getUIVoice("gacha"), std::nullopt);
}

TEST_F(GameSettingTest, UITextPlaceholdersAreFilledAtTheirFirstOccurrence)
{
    EXPECT_EQ(GameSetting::replaceFirst("%1 and %1", "%1", "x"), "x and %1");
}

TEST_F(GameSettingTest, ItemNamesByKind)
{
    auto& ui = model.dict().uitext;
    ui.set("present.item.coin", "%1 coins");
    ui.set("present.item.battery", "%1 stamina");
    ui.set("present.item.stone", "%1 metal");
    ui.set("present.item.other", " x%1");
    ui.set("battle.item.name.2", "Change");
    ui.set("present.item.ticket.gacha.1", "%1 free tickets");
    ui.set("present.item.rankpoint", "%1 RP");
    ui.set("boost.item.name.0", "Boost %1 min");
    model.addRobo(140).name = "Strell";
    auto cube = std::make_shared<tav::ChallengeCubeDef>();
    cube->name = "Gold cube";
    model.settings().challengeCubeTable.set(3, cube);

    struct Case {
        int32_t kind, id, num;
        std::string name;
    };
    const std::vector<Case> cases = {
        {tav::ItemParam::KIND_ROBO, 140, 1, "Strell"},
        {tav::ItemParam::KIND_MONEY, 1200, 0, "1,200 coins"},
        {tav::ItemParam::KIND_BATTLE, 2, 1500, "Change x1,500"},
        {tav::ItemParam::KIND_STAMINA, 1200, 0, "1200 stamina"},
        {tav::ItemParam::KIND_FREE_METAL, 5000, 0, "5,000 metal"},
        {tav::ItemParam::KIND_CHARGE_METAL, 10, 0, "10 metal"},
        {tav::ItemParam::KIND_GACHA_TICKET, 1, 1000, "1,000 free tickets"},
        {tav::ItemParam::KIND_RANKPOINT, 2500, 0, "2,500 RP"},
        {tav::ItemParam::KIND_BOOST_TICKET, 0, 1440, "Boost 1440 min"},
        {tav::ItemParam::KIND_CHALLENGE_CUBE, 3, 1, "Gold cube"},
        {tav::ItemParam::KIND_MATERIAL, 3, 1, ""},
        {tav::ItemParam::KIND_MONEY + 40, 3, 1, ""},
    };
    for (const auto& c : cases) {
        tav::ItemParam item;
        item.kind = c.kind;
        item.id = c.id;
        item.num = c.num;
        EXPECT_EQ(GameSetting::getItemName(item), c.name) << c.kind;
    }
}

TEST_F(GameSettingTest, SystemFontFollowsTheLanguage)
{
    for (const char* language : {"ja", "en", "ko", "zh-TW", "zh-CN", "th", "xu", "xv"}) {
        GameSetting::language = language;
        EXPECT_TRUE(GameSetting::needsSystemFont()) << language;
    }
    for (const char* language : {"fr", "id", "pt", "de"}) {
        GameSetting::language = language;
        EXPECT_FALSE(GameSetting::needsSystemFont()) << language;
    }
}

TEST_F(GameSettingTest, AchievementIdsArePerPlatform)
{
    auto achievement = std::make_shared<tav::AchievementDef>();
    achievement->achievementGameCenter.set("clear1", "gc.clear1");
    achievement->achievementGoogle.set("clear1", "gp.clear1");
    model.settings().achievement = achievement;
    zokr::Zo::platform = zokr::Zo::PLATFORM_IOS;
    EXPECT_EQ(GameSetting::getAchievementKey("clear1"), "gc.clear1");
    zokr::Zo::platform = zokr::Zo::PLATFORM_ANDROID;
    EXPECT_EQ(GameSetting::getAchievementKey("clear1"), "gp.clear1");
    zokr::Zo::platform = zokr::Zo::PLATFORM_OTHER;
    EXPECT_EQ(GameSetting::getAchievementKey("clear1"), std::nullopt);
}

TEST_F(GameSettingTest, RuleFlagsPastTheEndAreOff)
{
    model.rule().ruleFlags = std::vector<uint8_t>{1, 0, 200};
    EXPECT_TRUE(GameSetting::hasRuleFlag(0));
    EXPECT_FALSE(GameSetting::hasRuleFlag(1));
    EXPECT_EQ(GameSetting::getRuleFlagValue(2), 200);
    EXPECT_FALSE(GameSetting::hasRuleFlag(9));
    EXPECT_FALSE(GameSetting::hasRuleFlag(-1));
    EXPECT_FALSE(GameSetting::canChooseCountry());
    model.rule().ruleFlags = std::vector<uint8_t>{0, 0, 0, 0, 0, 1, 0, 0, 1};
    EXPECT_TRUE(GameSetting::canChooseCountry());
}

TEST_F(GameSettingTest, BattleItemLimitsOfARaidDoNotFallBackToTheNormalList)
{
    model.rule().usableBattleItemNumbers = std::vector<uint8_t>{3, 2, 1};
    EXPECT_EQ(GameSetting::getUsableBattleItemNum(tav::RuleDef::USABLE_NUM_TIMESTOP, false), 2);
    EXPECT_EQ(GameSetting::getUsableBattleItemNum(tav::RuleDef::USABLE_NUM_REPLACE, true), 1);
    EXPECT_EQ(GameSetting::getUsableBattleItemNum(5, false), 0);
    model.rule().usableRaidBattleItemNumbers = std::vector<uint8_t>{};
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(GameSetting::getUsableBattleItemNum(slot, true), 0);
}

TEST_F(GameSettingTest, LinearLookups)
{
    struct Case {
        std::vector<tav::LinearDataTableDef> table;
        int32_t x;
        double value;
    };
    const auto line = linear({{0, 10}, {10, 20}});
    const std::vector<Case> cases = {
        {line, -1, 0}, {line, 0, 10}, {line, 5, 15}, {line, 10, 20}, {line, 15, 25},
        {linear({{0, 10}}), 0, 0}, {linear({{0, 10}}), 50, 0}, {{}, 3, 0},
        {linear({{1, 1}, {5, 1}, {10, 6}}), 7, 3},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(GameSetting::getLinearDataValue(c.table, c.x), c.value) << c.x;
}

TEST_F(GameSettingTest, NextKeyOfALinearTable)
{
    struct Case {
        std::vector<tav::LinearDataTableDef> table;
        int32_t x;
        int32_t next;
    };
    const std::vector<Case> cases = {
        {linear({{1, 1}, {5, 1}, {10, 6}}), 2, 6},
        {linear({{1, 1}, {11, 11}}), 11, 12},
        {linear({{1, 1}, {11, 11}, {21, 11}}), 11, -1},
        {linear({{1, 1}, {11, 11}, {21, 11}}), 3, 4},
        {{}, 3, -1},
        {linear({{5, 2}}), 3, 5},
        {linear({{5, 2}}), 5, -1},
        // Below the table the value is 0: the next change is the first key with another value.
        {linear({{10, 1}, {20, 5}}), 2, 10},
        {linear({{10, 0}, {20, 10}}), 2, 11},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameSetting::getLinearDataNextKey(c.table, c.x), c.next) << c.x;
}

TEST_F(GameSettingTest, StepLookups)
{
    const auto table = steps({{0, 3}, {10, 4}, {20, 5}});
    const std::vector<std::tuple<int32_t, double, int32_t>> cases = {
        {-1, 0, 0}, {9, 3, 0}, {10, 4, 10}, {99, 5, 20}};
    for (const auto& [x, value, key] : cases) {
        EXPECT_DOUBLE_EQ(GameSetting::getStepDataValue(table, x), value) << x;
        EXPECT_EQ(GameSetting::getStepDataKey(table, x), key) << x;
    }
    EXPECT_EQ(GameSetting::getStepDataValue(std::optional<std::vector<tav::StepDataTableDef>>(), 5), 0);
}

TEST_F(GameSettingTest, RoboPowerAndHitPoints)
{
    auto& robo = model.addRobo(1, 2, 100, 1000);
    model.experience().atkrate = linear({{1, 2}, {10, 2}});
    model.experience().hprate = linear({{1, 1}, {10, 1}});
    EXPECT_NEAR(GameSetting::getRoboPower(robo, 5, 0), 270, 1e-9);
    EXPECT_NEAR(GameSetting::getRoboPower(robo, 5, 0, true), 200, 1e-9);
    EXPECT_NEAR(GameSetting::getRoboPower(robo, 5, 3), 351, 1e-9);
    EXPECT_EQ(GameSetting::getRoboHP(1, 5, 2), 1200);
    EXPECT_EQ(GameSetting::getRoboHP(99, 5, 2), 0);
    robo.hp = 2469;
    model.experience().hprate = linear({{1, 0.5}, {10, 0.5}});
    EXPECT_EQ(GameSetting::getRoboHP(1, 5, 0), 1235);
}

TEST_F(GameSettingTest, RoboPowerUnderARaidPowerRateUsesTheTopLevel)
{
    auto& robo = model.addRobo(1, 4, 100);
    model.experience().atkrate = linear({{1, 1}, {80, 80}});
    // Without a raid group the rarity's top level (80 for rarity 4) is used.
    EXPECT_NEAR(GameSetting::getRoboPower(robo, 3, 0, true, nullptr, 0.5), 100 * 80 * 0.5, 1e-9);
}

TEST_F(GameSettingTest, ARaidGroupsCurvesReplaceTheExperienceCurves)
{
    auto& robo = model.addRobo(1, 0, 100, 1000);
    model.experience().atkrate = linear({{1, 1}, {80, 80}});
    model.experience().hprate = linear({{1, 1}, {80, 80}});
    // A raid view counts its rests on the player's clock.
    model.login();
    auto info = std::make_shared<tav::RaidBattleInfo>();
    info->raidGroup = std::make_shared<tav::RaidGroupDef>();
    info->raidGroup->maxLevel = 60;
    const tav::RaidBattleInfoWrapper raid(info);

    // A group without curves of its own keeps the robo's curves, but its top level still rules.
    EXPECT_NEAR(GameSetting::getRoboPower(robo, 3, 0, true, &raid, 0.5), 100 * 60 * 0.5, 1e-9);
    EXPECT_EQ(GameSetting::getRoboHP(1, 3, 0, &raid), 3000);

    info->raidGroup->bossAtkRate = linear({{1, 2}, {100, 2}});
    info->raidGroup->bossHpRate = linear({{1, 4}, {100, 4}});
    EXPECT_NEAR(GameSetting::getRoboPower(robo, 3, 0, true, &raid, 0.5), 100 * 2 * 0.5, 1e-9);
    EXPECT_NEAR(GameSetting::getRoboPower(robo, 3, 0, false, &raid), 100 * 2 * 1.35, 1e-9);
    EXPECT_EQ(GameSetting::getRoboHP(1, 3, 1, &raid), 4400);

    info->raidGroup->maxLevelForAttack = 10;
    info->raidGroup->bossAtkRate.reset();
    EXPECT_NEAR(GameSetting::getRoboPower(robo, 3, 0, true, &raid, 0.5), 100 * 10 * 0.5, 1e-9);
}

TEST_F(GameSettingTest, ExperienceCombineCostAndRankCurves)
{
    model.addRobo(1);
    model.experience().experience = std::vector<int32_t>{0, 10, 20, 30};
    model.experience().expense = linear({{1, 1234.9}, {2, 4.9}, {3, 4.9}});
    EXPECT_EQ(GameSetting::getNeedExp(1, 2), 20);
    EXPECT_EQ(GameSetting::getNeedExp(1, 4), 0);
    EXPECT_EQ(GameSetting::getNeedExp(1, -1), 0);
    EXPECT_EQ(GameSetting::getCombineExpenseMoney(1, 1), 1230);
    EXPECT_EQ(GameSetting::getCombineExpenseMoney(1, 2), 0);
    EXPECT_EQ(GameSetting::getCombineExpenseMoney(99, 1), 0);

    model.ranks().rankExp = std::vector<int32_t>{0, 100, 200};
    model.ranks().maxRobosInDeck = steps({{0, 3}, {5, 4.5}});
    EXPECT_EQ(GameSetting::getPlayerNeedRankPoint(2), 200);
    EXPECT_EQ(GameSetting::getPlayerNeedRankPoint(3), 0);
    EXPECT_EQ(GameSetting::getMaxRobosInDeck(4), 3);
    EXPECT_EQ(GameSetting::getMaxRobosInDeck(5), 5);
}

TEST_F(GameSettingTest, LookupsThatRaiseForAbsentIds)
{
    EXPECT_EQ(GameSetting::getRoboDef(5), nullptr);
    EXPECT_THROW(GameSetting::getBattleRewardDef(5), std::runtime_error);
    EXPECT_THROW(GameSetting::getLeague(0), std::runtime_error);
    try {
        GameSetting::getMissionDef(12, tav::MissionDef::TYPE_DAILY);
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "_id : 12, type : 2");
    }
}

TEST_F(GameSettingTest, CampaignRewardLookups)
{
    auto& zone = model.addZone(3, 3);
    (*zone.campaigns)[0]->rewardId = 40;
    (*zone.campaigns)[2]->rewardId = 0;
    auto reward = std::make_shared<tav::BattleRewardDef>();
    reward->items = std::vector<std::shared_ptr<tav::ProbableItemDef>>{std::make_shared<tav::ProbableItemDef>()};
    model.settings().battleRewardTable.set(40, reward);
    EXPECT_EQ(GameSetting::getRewardList(zone, 2), reward->items);

    auto& campaign = *(*zone.campaigns)[0];
    auto special = std::make_shared<tav::ClearedNumRewardDef>();
    special->item = std::make_shared<tav::ItemParam>();
    campaign.specialRewards = std::vector<std::shared_ptr<tav::ClearedNumRewardDef>>{special};
    EXPECT_EQ(GameSetting::getSpecialRewardFromIndex(campaign, -1), std::nullopt);
    EXPECT_EQ(GameSetting::getSpecialRewardFromIndex(campaign, 1), std::nullopt);
    EXPECT_EQ((*GameSetting::getSpecialRewardFromIndex(campaign, 0))[0], special->item);

    auto rank = std::make_shared<tav::CampaignClearRankParam>();
    rank->id = 2;
    campaign.ranks = std::vector<std::shared_ptr<tav::CampaignClearRankParam>>{rank};
    EXPECT_EQ(GameSetting::getClearRank(&campaign, 2), rank);
    EXPECT_EQ(GameSetting::getClearRank(&campaign, 1), nullptr);
    EXPECT_EQ(GameSetting::getClearRank(nullptr, 2), nullptr);
}

TEST_F(GameSettingTest, LeaguePrizesAndNextRewards)
{
    auto league = std::make_shared<tav::LeagueDef>();
    league->rankPrize = steps({{1, 7}, {11, 8}, {101, 9}});
    auto prize = std::make_shared<tav::MatchBattlePrizeDef>();
    prize->id = 8;
    prize->item = std::make_shared<tav::ItemParam>();
    league->prize = std::vector<std::shared_ptr<tav::MatchBattlePrizeDef>>{prize};
    auto wins = [](std::vector<int32_t> thresholds) {
        std::vector<std::shared_ptr<tav::LeagueWinsRewardDef>> rewards;
        for (const int32_t w : thresholds) {
            rewards.push_back(std::make_shared<tav::LeagueWinsRewardDef>());
            rewards.back()->wins = w;
        }
        return rewards;
    };
    league->winsReward = wins({5, 10, 20});
    league->pointReward = wins({500, 100000});
    model.settings().leagues = std::vector<std::shared_ptr<tav::LeagueDef>>{league};

    EXPECT_EQ(GameSetting::getMatchPrizeRanks(0), (std::vector<int32_t>{1, 11, 101}));
    EXPECT_EQ(GameSetting::getMatchRankKey(0, 50), 11);
    EXPECT_EQ(GameSetting::getMatchRankKey(0, 0), 0);
    EXPECT_EQ(GameSetting::getMatchPrize(0, 50), prize->item);
    EXPECT_EQ(GameSetting::getMatchPrize(0, 5), nullptr);
    EXPECT_EQ(GameSetting::getNextMatchRewardWins(0, 10), 20);
    EXPECT_EQ(GameSetting::getNextMatchRewardWins(0, 20), -1);
    EXPECT_EQ(GameSetting::getNextMatchRewardPoint(0, 0), 500);
    EXPECT_EQ(GameSetting::getNextMatchRewardPoint(0, 500), -1);
    league->winsReward = wins({5, 10000});
    EXPECT_EQ(GameSetting::getNextMatchRewardWins(0, 5), -1);
    league->rankPrize.reset();
    EXPECT_EQ(GameSetting::getMatchRankKey(0, 50), -1);
}

} // namespace
