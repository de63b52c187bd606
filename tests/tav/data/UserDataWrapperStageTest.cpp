// The record of a player who replayed the first campaign of the leading zones: clears, rank,
// money, drops and special rewards, robos combined when the money pays, deck 0, upgrades.
#include "tav/data/UserDataWrapper.h"

#include "tav/data/DeckDataWrapper.h"

#include "support/ModelFixture.h"

#include <gtest/gtest.h>

using strelltest::linear;
using strelltest::steps;
using tav::ItemParam;
using tav::UserDataWrapper;

namespace {

class UserDataWrapperStageTest : public ::testing::Test {
protected:
    UserDataWrapperStageTest()
    {
        model.addRobo(140).combineExp = 30;
        model.addRobo(150).organizeDisabled = true;
        model.experience().experience = std::vector<int32_t>(41, 100);
        model.experience().expense = linear({{1, 100}, {40, 100}});
        model.rule().combineExpFactorTotalExp = 0;
        model.ranks().maxRank = 3;
        model.ranks().rankExp = std::vector<int32_t>{0, 50, 100000};
        model.ranks().maxRobosInDeck = steps({{0, 8}});
        addReward(5, ItemParam::KIND_ROBO, 140);
        addReward(6, ItemParam::KIND_MONEY, 40);

        auto& first = campaignOf(1);
        first.rankPoint = 30;
        first.waves = waveWith({5});
        auto& second = campaignOf(2);
        second.exp = 150;
        second.rankPoint = 30;
        second.waves = waveWith({5, 6});
        auto& third = campaignOf(3);
        third.waves = waveWith({6});
        auto special = std::make_shared<tav::ClearedNumRewardDef>();
        special->clearNum = 1;
        special->item = std::make_shared<ItemParam>();
        special->item->kind = ItemParam::KIND_ROBO;
        special->item->id = 150;
        third.specialRewards = std::vector<std::shared_ptr<tav::ClearedNumRewardDef>>{special};
        campaignOf(5).rewardMoney = 1000;
    }

    void addReward(int32_t id, int32_t kind, int32_t itemId)
    {
        auto probable = std::make_shared<tav::ProbableItemDef>();
        probable->item = std::make_shared<ItemParam>();
        probable->item->kind = kind;
        probable->item->id = itemId;
        auto reward = std::make_shared<tav::BattleRewardDef>();
        reward->items = std::vector<std::shared_ptr<tav::ProbableItemDef>>{probable};
        model.settings().battleRewardTable.set(id, reward);
    }

    tav::CampaignDef& campaignOf(int32_t zoneId)
    {
        auto* zone = model.settings().zoneTable.find(zoneId);
        return *(*(zone ? **zone : model.addZone(zoneId)).campaigns)[0];
    }

    static std::vector<std::shared_ptr<tav::CampaignWaveParam>> waveWith(std::vector<int32_t> rewardIds)
    {
        auto wave = std::make_shared<tav::CampaignWaveParam>();
        wave->enemies.emplace();
        for (const int32_t id : rewardIds) {
            auto enemy = std::make_shared<tav::CampaignEnemyParam>();
            enemy->rewardId = id;
            wave->enemies->push_back(enemy);
        }
        return {wave};
    }

    std::vector<std::shared_ptr<tav::RoboData>> robosOf(int32_t roboId) const
    {
        std::vector<std::shared_ptr<tav::RoboData>> found;
        for (const auto& [key, robo] : UserDataWrapper::data->roboMap)
            if (robo->roboId == roboId)
                found.push_back(robo);
        return found;
    }

    void replay(int32_t cleared)
    {
        UserDataWrapper::initForStageTest(cleared, [this] {
            ++draws;
            return 0.5;
        });
    }

    UserDataWrapper& user = UserDataWrapper::wrapper;
    strelltest::ModelFixture model;
    int draws = 0;
};

TEST_F(UserDataWrapperStageTest, EachClearGivesItsRewardsAndTheSpecialRewardReplacesTheDrops)
{
    campaignOf(1).rewardMoney = 150;
    // Zone 4 has no definition and is passed over; zone 5 lies beyond the clears.
    replay(4);

    for (const int32_t zone : {1, 2, 3})
        EXPECT_TRUE(user.isClearedCampaign(zone, 0)) << zone;
    EXPECT_FALSE(user.isClearedCampaign(5, 0));
    EXPECT_EQ(user.getPlayerRank(), 2);
    EXPECT_EQ(user.getRankPoint(), 10);
    // The drops of zones 1 and 2, none of zone 3, whose special reward stands instead.
    EXPECT_EQ(draws, 3);
    // 150 earned, 100 paid for the combine, 40 dropped.
    EXPECT_EQ(user.getMoney(), 90);

    // The second 140 went into the first: one grade up, and its combine experience on top of the
    // 150 of zone 2 (level 2 and 50, then 80).
    const auto combined = robosOf(140);
    ASSERT_EQ(combined.size(), 1u);
    EXPECT_EQ(combined[0]->evolutionGrade, 1);
    EXPECT_EQ(combined[0]->level, 2);
    EXPECT_EQ(combined[0]->exp, 80);
    ASSERT_EQ(robosOf(150).size(), 1u);

    // Deck 0 takes every robo a deck may hold.
    const auto deck = user.getDeckWrapper(tav::UserData::DECK_INDEX_NORMAL, 0);
    EXPECT_EQ(deck->countRobos(), 1);
    EXPECT_TRUE(deck->existsRoboKey(combined[0]->uniqueKey));
}

TEST_F(UserDataWrapperStageTest, ARoboTheMoneyCannotCombineIsKept)
{
    const struct {
        int32_t money;
        size_t robos;
        int32_t grade;
        int32_t moneyAfter;
    } cases[] = {{100, 1, 1, 40}, {99, 2, 0, 139}};
    for (const auto& c : cases) {
        campaignOf(1).rewardMoney = c.money;
        replay(2);
        const auto robos = robosOf(140);
        ASSERT_EQ(robos.size(), c.robos) << c.money;
        EXPECT_EQ(robos[0]->evolutionGrade, c.grade) << c.money;
        EXPECT_EQ(user.getMoney(), c.moneyAfter) << c.money;
        EXPECT_EQ(user.getDeckWrapper(tav::UserData::DECK_INDEX_NORMAL, 0)->countRobos(), int32_t(c.robos));
    }
}

TEST_F(UserDataWrapperStageTest, UpgradesOneToThreeAreBoughtRankByRankWhileTheMoneyLasts)
{
    for (const int32_t id : {1, 2, 3, 4}) {
        auto& upgrade = model.addUpgrade(id, linear({{0, 1}, {50, 1}}));
        upgrade.expense = linear({{0, 100}, {50, 100}});
        // Priced in premium currency, upgrade 3 is not bought with money.
        if (id == 3)
            upgrade.type = tav::UpgradeItemDef::TYPE_REALMONEY;
    }
    // Rank 2 after zone 2: two rounds.
    const struct {
        int32_t money;
        int32_t levels[4];
        int32_t moneyAfter;
    } cases[] = {
        {1000, {2, 2, 0, 0}, 540},
        // 350 after the combine and the drop: the second round stops at upgrade 2.
        {410, {2, 1, 0, 0}, 50},
        {100, {0, 0, 0, 0}, 40},
    };
    for (const auto& c : cases) {
        campaignOf(1).rewardMoney = c.money;
        replay(2);
        for (int32_t id = 1; id <= 4; ++id)
            EXPECT_EQ(user.getUpgradeLevel(id), c.levels[id - 1]) << c.money << " upgrade " << id;
        EXPECT_EQ(user.getMoney(), c.moneyAfter) << c.money;
    }
}

} // namespace
