// Drops drawn from the battle rewards of enemies and escaping enemies, and the gacha offers built
// from the settings' gacha definitions for a player.
#include "tav/data/GachaDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ShopGachaData.h"

#include "support/ModelFixture.h"

#include <gtest/gtest.h>

#include <limits>

using tav::GameSetting;

namespace {

// Checks what GameSetting draws and offers from tables that the tests fill by hand. For drops, a
// reward table entry lists items, an enemy names a reward by id, and an injected chance function
// replaces randomness, so a fixed roll always leads to the same item. For gacha offers, the tests
// set the wall clock and the player's time zone, and GameSetting turns a definition into a
// separate offer with its remaining seconds worked out. Both fixtures write to the settings held
// by their ModelFixture.
std::shared_ptr<tav::ItemParam> item(int32_t kind, int32_t id, int32_t num = 0)
{
    auto param = std::make_shared<tav::ItemParam>();
    param->kind = kind;
    param->id = id;
    param->num = num;
    return param;
}

// The tests use reward id 0 for an enemy that drops nothing.
std::shared_ptr<tav::CampaignEnemyParam> enemy(int32_t rewardId)
{
    auto param = std::make_shared<tav::CampaignEnemyParam>();
    param->rewardId = rewardId;
    return param;
}

GameSetting::Chance fixed(double roll)
{
    return [roll] { return roll; };
}

class GameSettingDrawsTest : public ::testing::Test {
protected:
    // emplace() gives the reward a list even when no items are passed, which keeps an empty list
    // distinct from a reward that has no list at all.
    void addReward(int32_t id, std::vector<std::shared_ptr<tav::ItemParam>> items)
    {
        auto reward = std::make_shared<tav::BattleRewardDef>();
        reward->id = id;
        reward->items.emplace();
        for (auto& entry : items) {
            auto probable = std::make_shared<tav::ProbableItemDef>();
            probable->item = std::move(entry);
            reward->items->push_back(std::move(probable));
        }
        model.settings().battleRewardTable.set(id, reward);
    }

    strelltest::ModelFixture model;
};

TEST_F(GameSettingDrawsTest, ABattleRewardPicksEveryItemAlike)
{
    addReward(7, {item(0, 140), item(1, 500), item(0, 141)});
    // The roll times the number of items, rounded down, is the index. With three items 0.333 gives
    // 0.999 and index 0, 0.334 gives 1.002 and index 1, and 0.667 gives 2.001 and index 2. A roll
    // of 1.0 would give 3 and is held at the last item; NaN falls to the first.
    const struct {
        double roll;
        int32_t id;
    } cases[] = {
        {0.0, 140}, {0.333, 140}, {0.334, 500}, {0.5, 500}, {0.667, 141}, {0.9999, 141},
        // A source that strays outside [0, 1) still names an item at the ends.
        {1.0, 141}, {-0.25, 140}, {std::numeric_limits<double>::quiet_NaN(), 140},
    };
    for (const auto& c : cases) {
        const auto picked = GameSetting::getBattleReward(7, fixed(c.roll));
        ASSERT_NE(picked, nullptr) << c.roll;
        EXPECT_EQ(picked->id, c.id) << c.roll;
    }

    addReward(8, {});
    model.settings().battleRewardTable.set(9, std::make_shared<tav::BattleRewardDef>());
    // Reward 8 has an empty list, 9 has no list and 99 is not in the table; all three have to give
    // null instead of an index into nothing.
    for (const int32_t id : {8, 9, 99})
        EXPECT_EQ(GameSetting::getBattleReward(id, fixed(0.5)), nullptr) << id;
}

TEST_F(GameSettingDrawsTest, DefeatedEnemiesDropOnePickEachInWaveOrder)
{
    addReward(5, {item(1, 100), item(1, 200)});
    addReward(6, {item(0, 140)});
    auto& zone = model.addZone(12, 2);
    auto& campaign = *(*zone.campaigns)[1];
    auto first = std::make_shared<tav::CampaignWaveParam>();
    // The reward of 0 and the null enemy are passed over without using up a roll, as is the null
    // wave further down.
    first->enemies = std::vector<std::shared_ptr<tav::CampaignEnemyParam>>{enemy(5), enemy(0), nullptr, enemy(6)};
    auto second = std::make_shared<tav::CampaignWaveParam>();
    // Reward 77 names nothing: that enemy drops nothing.
    second->enemies = std::vector<std::shared_ptr<tav::CampaignEnemyParam>>{enemy(77), enemy(5)};
    campaign.waves = std::vector<std::shared_ptr<tav::CampaignWaveParam>>{first, nullptr, second};

    // Three enemies draw, in wave order: 0.9 * 2 = 1.8 picks the second item, 0.1 the single one,
    // and 0.2 * 2 = 0.4 the first. at() would throw on a fourth roll, so an enemy that drew
    // without a reward would fail the test.
    const std::vector<double> rolls{0.9, 0.1, 0.2};
    size_t drawn = 0;
    const auto drops = GameSetting::getDefeatEnemyReward(zone, 1, [&] { return rolls.at(drawn++); });
    ASSERT_EQ(drops.size(), 3u);
    EXPECT_EQ(drops[0]->id, 200);
    EXPECT_EQ(drops[1]->id, 140);
    EXPECT_EQ(drops[2]->id, 100);
    EXPECT_EQ(drawn, 3u);

    // Campaign 0 has no waves; campaign 2 does not exist.
    EXPECT_TRUE(GameSetting::getDefeatEnemyReward(zone, 0, fixed(0)).empty());
    EXPECT_TRUE(GameSetting::getDefeatEnemyReward(zone, 2, fixed(0)).empty());
}

TEST_F(GameSettingDrawsTest, AnEscapingEnemyDropsItsOwnPick)
{
    addReward(5, {item(1, 100), item(1, 200)});
    tav::CampaignDef campaign;
    const auto escapeWith = [](std::shared_ptr<tav::CampaignEnemyParam> param) {
        auto escape = std::make_shared<tav::CampaignEscapeEnemyParam>();
        escape->enemy = std::move(param);
        return escape;
    };
    EXPECT_EQ(GameSetting::getDefeatEscapeEnemyReward(campaign, 0, fixed(0)), nullptr);
    campaign.escape = std::vector<std::shared_ptr<tav::CampaignEscapeEnemyParam>>{
        escapeWith(enemy(0)), escapeWith(enemy(5)), escapeWith(nullptr), nullptr};
    // Index 1 rolls 0.75 * 2 = 1.5 and gets the second item. The others give null: -1 and 4 lie
    // outside the list, 0 has no reward, 2 has no enemy and 3 is a null entry.
    const struct {
        int32_t index;
        int32_t id; // 0: no drop
    } cases[] = {{-1, 0}, {0, 0}, {1, 200}, {2, 0}, {3, 0}, {4, 0}};
    for (const auto& c : cases) {
        const auto picked = GameSetting::getDefeatEscapeEnemyReward(campaign, c.index, fixed(0.75));
        EXPECT_EQ(picked ? picked->id : 0, c.id) << c.index;
    }
}

// Sets the clock before logging in, so that the player's login falls on the fixed date and not on
// the real one.
class GachaOffersTest : public ::testing::Test {
protected:
    // 2024-01-01 00:00 UTC.
    static constexpr double NEW_YEAR = 1704067200000.0;

    GachaOffersTest()
    {
        model.rig.clock.setWallMillis(NEW_YEAR);
        model.login();
    }

    // Returns the definition that sits in the table, so a test can go on changing it and the next
    // getGacha() sees the change.
    tav::ShopGachaDef& addGacha(int32_t id, int32_t sortIndex = 0)
    {
        auto gacha = std::make_shared<tav::ShopGachaDef>();
        gacha->id = id;
        gacha->sortIndex = sortIndex;
        gacha->name = "gacha" + std::to_string(id);
        gacha->playable = true;
        return *model.settings().gachaTable.set(id, gacha);
    }

    tav::UserDataWrapper& user = tav::UserDataWrapper::wrapper;
    strelltest::ModelFixture model;
};

TEST_F(GachaOffersTest, RestsUntilStartAndEndOnThePlayersClock)
{
    constexpr int32_t never = std::numeric_limits<int32_t>::max();
    // The player's zone is 9 hours ahead of UTC: their clock reads 09:00.
    model.player().timeZoneOffset = 9 * 3600 * 1000;
    model.rig.clock.setWallMillis(NEW_YEAR - 500);
    // Rests are rounded up to whole seconds. Half a second before 09:00 a start at 09:00 is 1
    // second away, an end at 10:00 is 3600.5 and so 3601, and times already past give 0. A start
    // that cannot be read counts as never reached and an end that cannot be read as over, so
    // either one shuts the gacha.
    const struct {
        const char* start;
        const char* end;
        int32_t restStart;
        int32_t restEnd;
    } cases[] = {
        {"", "", 0, 0},
        {"202401010900", "202401011000", 1, 3601},
        {"202312312359", "202401020900", 0, 86401},
        {"202401010800", "202401010859", 0, 0},
        // Past what a count of seconds holds: the count stays at its largest.
        {"999912312359", "999912312359", never, never},
        // Times that are no date keep the gacha shut.
        {"2024", "20240101090x", never, 0},
        {"202402300900", "202401012500", never, 0},
    };
    int32_t id = 1;
    for (const auto& c : cases) {
        auto& gacha = addGacha(id);
        gacha.startTime = c.start;
        gacha.endTime = c.end;
        const auto offer = GameSetting::getGacha(id++, user);
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->restStartTime, c.restStart) << c.start;
        EXPECT_EQ(offer->restEndTime, c.restEnd) << c.end;
    }
    EXPECT_EQ(GameSetting::getGacha(99, user), nullptr);
}

TEST_F(GachaOffersTest, AnOfferOpensOnceItsStartRestHasRunOut)
{
    auto& gacha = addGacha(1);
    gacha.startTime = "202401010000";
    // The player's zone is left alone here, so the start lies 5000 ms ahead and the offer begins
    // with a rest of 5 seconds.
    model.rig.clock.setWallMillis(NEW_YEAR - 5000);
    tav::GachaDataWrapper panel(*GameSetting::getGacha(1, user));
    EXPECT_FALSE(panel.isPlayable(user));
    model.advance(4999);
    panel.updateTime();
    EXPECT_FALSE(panel.isPlayable(user));
    model.advance(1);
    panel.updateTime();
    EXPECT_TRUE(panel.isPlayable(user));
}

TEST_F(GachaOffersTest, AReplacementIsOfferedUnderTheGachasOwnIdAndPlayability)
{
    auto& gacha = addGacha(1);
    gacha.price = 300;
    // A pair is a play count and the gacha offered at exactly that count: {0, 2} replaces gacha 1
    // by gacha 2 before the first play and no longer after it.
    gacha.spGachaIds = std::vector<std::vector<int32_t>>{{0, 2}, {1}, {3, 4}};
    auto& other = addGacha(2);
    other.price = 50;
    other.playable = false;
    const struct {
        int32_t plays;
        const char* name;
        int32_t price;
    } cases[] = {
        {0, "gacha2", 50},
        // The short pair is no rule; gacha 4 is not defined.
        {1, "gacha1", 300},
        {2, "gacha1", 300},
        {3, "gacha1", 300},
    };
    int32_t played = 0;
    for (const auto& c : cases) {
        // Plays add up across the cases and cannot be taken back, so the cases must stay in rising
        // order of plays.
        while (played < c.plays) {
            user.increaseGachaPlayCount(1);
            ++played;
        }
        const auto offer = GameSetting::getGacha(1, user);
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->def->name, c.name) << c.plays;
        EXPECT_EQ(offer->def->price, c.price) << c.plays;
        EXPECT_EQ(offer->def->id, 1) << c.plays;
        EXPECT_TRUE(offer->def->playable) << c.plays;
    }
    // The offer is a copy: the definitions stay as they were.
    EXPECT_EQ(other.id, 2);
    // Had the offer been written into gacha 2 itself, it would now carry id 1 and be playable.
    EXPECT_FALSE(other.playable);
}

TEST_F(GachaOffersTest, TheListHoldsEveryGachaBySortIndexThenId)
{
    addGacha(1, 2);
    addGacha(5, 1);
    addGacha(3, 1);
    addGacha(4, 0);
    // A null entry must be left out of the list instead of being followed.
    model.settings().gachaTable.set(6, nullptr);
    std::vector<int32_t> ids;
    for (const auto& offer : GameSetting::getGachaList(user))
        ids.push_back(offer->def->id);
    // Gachas 3 and 5 share sort index 1, so their ids decide between them, although 5 was added
    // first.
    EXPECT_EQ(ids, (std::vector<int32_t>{4, 3, 5, 1}));
}

} // namespace
