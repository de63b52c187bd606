// The read-only views over planets, zones, upgrades, currency shops, login presents, ranking prizes
// and raid groups.
#include "tav/data/GameSetting.h"
#include "tav/ports/GameSettingRuleHook.h"
#include "tav/data/LoginPresentDefWrapper.h"
#include "tav/data/MetalShopDefWrapper.h"
#include "tav/data/PlanetDefWrapper.h"
#include "tav/data/RaidGroupDefWrapper.h"
#include "tav/data/RankPrizeDefWrapper.h"
#include "tav/data/UpgradeDefWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/ZoneDefWrapper.h"

#include "support/ModelFixture.h"

#include "zokr/Zo.h"
#include "zokr/ZoHooks.h"

#include <gtest/gtest.h>

using strelltest::linear;
using strelltest::steps;
using tav::PlanetDefWrapper;
using tav::UserDataWrapper;

namespace {

class DefinitionViewsTest : public ::testing::Test {
protected:
    strelltest::ModelFixture model;
};

// 2027-01-03 is a Sunday.
constexpr double SUNDAY_NOON_UTC = 1798977600000.0;
constexpr double DAY_MS = 86400000.0;

TEST_F(DefinitionViewsTest, PlanetIsPlayableOnTheDaysOfItsBitsInThePlayersTimeZone)
{
    // 65 is 1 + 64, which sets bits 0 and 6. Bit 0 stands for Sunday and bit 6 for Saturday, so
    // only the first and last day of the loop match.
    model.addPlanet(1).playableDays = 65;
    model.login().timeZoneOffset = 0;
    const PlanetDefWrapper planet(1);
    for (int day = 0; day < 7; ++day) {
        model.rig.clock.setWallMillis(SUNDAY_NOON_UTC + day * DAY_MS);
        EXPECT_EQ(planet.isPlayableDay(), day == 0 || day == 6) << day;
    }
    // Thirteen hours ahead, Saturday noon in UTC is already Sunday for the player.
    model.rig.clock.setWallMillis(SUNDAY_NOON_UTC + 6 * DAY_MS);
    // The offset is in milliseconds and is added to UTC: Saturday 12:00 plus 13 hours is Sunday
    // 01:00, which the Sunday-only mask of planet 2 accepts.
    model.player().timeZoneOffset = 13 * 3600000;
    model.addPlanet(2).playableDays = 1;
    EXPECT_TRUE(PlanetDefWrapper(2).isPlayableDay());
}

TEST_F(DefinitionViewsTest, PrerequisiteGroupsOpenWhenOneGroupIsCleared)
{
    // The zones inside a group must all be cleared, but one complete group is enough. Here either
    // both 3 and 4, or 7 alone, opens the planet.
    model.addPlanet(1).prerequisiteZones = std::vector<std::vector<int32_t>>{{3, 4}, {7}};
    // An empty list of groups holds no group that could be complete, so planet 2 stays shut.
    // Planet 3 has one group with no zones, which counts as complete, and planet 4 has no list and
    // thus no condition.
    model.addPlanet(2).prerequisiteZones = std::vector<std::vector<int32_t>>{};
    model.addPlanet(3).prerequisiteZones = std::vector<std::vector<int32_t>>{{}};
    model.addPlanet(4);
    model.login();
    auto& model_ = UserDataWrapper::wrapper;
    EXPECT_FALSE(PlanetDefWrapper(1).isPrerequisiteSatisfied());
    model_.countZoneCleared(3, 0);
    EXPECT_FALSE(PlanetDefWrapper(1).isPrerequisiteSatisfied());
    model_.countZoneCleared(4, 0);
    EXPECT_TRUE(PlanetDefWrapper(1).isPrerequisiteSatisfied());
    // Taking back zone 3 breaks the first group again, so the next check passes through zone 7
    // alone.
    model_.resetZoneClearFlag(3);
    model_.countZoneCleared(7, 0);
    EXPECT_TRUE(PlanetDefWrapper(1).isPrerequisiteSatisfied());
    EXPECT_FALSE(PlanetDefWrapper(2).isPrerequisiteSatisfied());
    EXPECT_TRUE(PlanetDefWrapper(3).isPrerequisiteSatisfied());
    EXPECT_TRUE(PlanetDefWrapper(4).isPrerequisiteSatisfied());
}

TEST_F(DefinitionViewsTest, PlanetTextsIdsAndExtraPlanets)
{
    auto& planet = model.addPlanet(12, {111, 112});
    planet.prefix = "";
    auto extra = std::make_shared<tav::PlanetDef>();
    extra->id = 1012;
    extra->prefix = "EX";
    extra->zones = std::vector<int32_t>{2001};
    // The extra planet is reachable only through its parent and is not added to the model by
    // itself, so looking up 1012 has to go by way of planet 12.
    planet.extraPlanet = extra;

    const PlanetDefWrapper view(12);
    EXPECT_EQ(view.getTitle(), "STAGE  12");
    EXPECT_EQ(view.getFrontZoneId(), 111);
    EXPECT_EQ(view.x(), 120);
    EXPECT_EQ(view.y(), 240);
    EXPECT_FALSE(view.isExtra());
    EXPECT_EQ(view.getExtraId(), 1012);
    EXPECT_EQ(view.getRuleDesc(), "");
    EXPECT_FALSE(view.existRuleDesc());

    const PlanetDefWrapper extraView(1012);
    // This compares pointers: the view refers to the very definition hung on the parent, not to a
    // copy.
    EXPECT_EQ(extraView.def, extra);
    EXPECT_TRUE(extraView.isExtra());
    // The link works both ways: 12 leads to 1012, and 1012 leads back to 12.
    EXPECT_EQ(extraView.getExtraId(), 12);
    EXPECT_EQ(extraView.x(), 0);

    EXPECT_EQ(PlanetDefWrapper::getPrefix(12), "12");
    EXPECT_EQ(PlanetDefWrapper::getPrefix(1012), "EX");
    EXPECT_EQ(PlanetDefWrapper::getPlanetDataFromZoneId(112)->getId(), 12);
    // Zone 2001 is listed only by the extra planet, so the reverse lookup must search extra
    // planets too and return 1012, not the parent 12.
    EXPECT_EQ(PlanetDefWrapper::getPlanetDataFromZoneId(2001)->getId(), 1012);
    EXPECT_EQ(PlanetDefWrapper::getPlanetDataFromZoneId(999), nullptr);
    // No planet 55 exists. The view can still be built and answers -1 for its front zone.
    EXPECT_EQ(PlanetDefWrapper(55).getFrontZoneId(), -1);

    // By default each call hands out a new wrapper, while passing false returns one shared
    // instance. Callers that compare or keep wrappers need to know which they hold.
    EXPECT_NE(PlanetDefWrapper::getPlanetData(12), PlanetDefWrapper::getPlanetData(12));
    EXPECT_EQ(PlanetDefWrapper::getPlanetData(12, false), PlanetDefWrapper::getPlanetData(12, false));
}

TEST_F(DefinitionViewsTest, PlanetNamePaths)
{
    model.addPlanet(5);
    model.addPlanet(6).nameId = 2;
    model.rule().ruleFlags = std::vector<uint8_t>{0, 0, 0, 0, 0, 1};
    // The rule hook and the locale are static state, not part of a planet view, so they are put in
    // place before a path is asked for.
    zokr::ZoHooks::rules = std::make_shared<tav::GameSettingRuleHook>();
    struct Case {
        int32_t planet;
        bool locked;
        const char* locale;
        const char* path;
    };
    // A locked planet shows image 0 instead of its own number, "ko" changes the directory and not
    // the file name, and planet 6 uses its nameId 2 in place of its id.
    const std::vector<Case> cases = {
        {5, false, "ja", "rsrc/planet/planetname5.png"},
        {5, true, "ja", "rsrc/planet/planetname0.png"},
        {5, false, "ko", "rsrc/planet_ko/planetname5.png"},
        {6, false, "ja", "rsrc/planet/planetname2.png"},
    };
    for (const auto& c : cases) {
        zokr::Zo::setLocale(c.locale);
        EXPECT_EQ(PlanetDefWrapper(c.planet).getNamePath(c.locked), c.path);
    }
}

TEST_F(DefinitionViewsTest, ZoneStaminaCostAndDropRateUnderTheBoost)
{
    auto& zone = model.addZone(10, 3);
    model.rule().staminaBoostAddRate = 50;
    model.rule().staminaBoostRewardRate = 30;
    // The three campaigns cover the three outcomes under the boost: the general rates, the
    // campaign's own values, and the boost switched off.
    auto& plain = *(*zone.campaigns)[0];
    plain.staminaConsumption = 15;
    auto& overridden = *(*zone.campaigns)[1];
    overridden.staminaConsumption = 15;
    overridden.staminaConsumptionForRoboDropBoost = 40;
    overridden.addRoboRateForRoboDropBoost = 70;
    auto& disabled = *(*zone.campaigns)[2];
    disabled.staminaConsumption = 15;
    disabled.disableRoboDropBoost = true;

    const tav::ZoneDefWrapper view(*model.settings().zoneTable.find(10));
    EXPECT_EQ(view.getStaminaConsumption(0), 15);
    // A 50 percent surcharge on 15 gives 22.5, and the fraction is taken up to 23.
    EXPECT_EQ(view.getStaminaConsumption(0, true), 23);
    // The campaign's own cost of 40 replaces the computed 23 and is not added to it. The drop rate
    // of 70 likewise replaces the general 30.
    EXPECT_EQ(view.getStaminaConsumption(1, true), 40);
    // With the boost disabled, asking for it has no effect: the cost stays 15 and the extra drop
    // rate is 0.
    EXPECT_EQ(view.getStaminaConsumption(2, true), 15);
    EXPECT_EQ(view.getAdditionalRoboDropRate(0, false), 0);
    EXPECT_EQ(view.getAdditionalRoboDropRate(0, true), 30);
    EXPECT_EQ(view.getAdditionalRoboDropRate(1, true), 70);
    EXPECT_EQ(view.getAdditionalRoboDropRate(2, true), 0);
    // Valid campaign indexes are 0 to 2. A wrong one throws, unlike the lookups of unknown planets
    // or upgrades, which give default answers.
    EXPECT_THROW(view.getStaminaConsumption(3), std::out_of_range);
}

TEST_F(DefinitionViewsTest, UpgradeViewsAndThePlanetsOwnEffectTable)
{
    // Id 4 is left out on purpose of the sequence: the list of all upgrades ends at 3, and id 5
    // beyond the gap is not in it.
    for (int32_t id : {1, 2, 3, 5})
        model.addUpgrade(id, linear({{0, 0}, {10, 100}}), linear({{1, 0}, {5, 2}, {10, 5}}));
    auto& upgrade = *model.settings().upgradeItemTable.find(1)->get();
    upgrade.expense = linear({{0, 100}, {10, 1100}});
    auto extra = std::make_shared<tav::UpgradeExtraItemDef>();
    extra->id = 4;
    extra->value = linear({{0, 0}, {10, 1000}});
    // The extra table with id 4 belongs to upgrade 1. It is a separate id space from the upgrades,
    // where no id 4 exists.
    upgrade.extra = std::vector<std::shared_ptr<tav::UpgradeExtraItemDef>>{extra};
    model.addPlanet(8).extraUpgradeId = 4;
    // Upgrade 1 has no extra table with id 3, so planet 9 exercises the fallback to the normal
    // values.
    model.addPlanet(9).extraUpgradeId = 3;

    const auto all = tav::GameSetting::getAllUpgradeData();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2]->getId(), 3);

    const tav::UpgradeDefWrapper view(1);
    // Level 5 is halfway between 0 and 10, so the cost is halfway between 100 and 1100.
    EXPECT_EQ(view.getExpense(5), 600);
    // Rank 3 lies halfway between rank 1 (level 0) and rank 5 (level 2), which gives level 1.
    EXPECT_EQ(view.getMaxLevel(3), 1);
    EXPECT_EQ(view.getNextRank(1), 2);
    EXPECT_EQ(view.getReleaseRank(), 5);
    // The last argument is the planet, and -1 means none. Level 5 reads 50 from the normal table,
    // planet 8 switches to its extra table and reads 500, and planet 9 falls back to 50.
    EXPECT_DOUBLE_EQ(tav::UpgradeDefWrapper::getStaticValue(1, 5, -1), 50);
    EXPECT_DOUBLE_EQ(tav::UpgradeDefWrapper::getStaticValue(1, 5, 8), 500);
    EXPECT_DOUBLE_EQ(tav::UpgradeDefWrapper::getStaticValue(1, 5, 9), 50);
    // Upgrade 4 does not exist, so the value is 0 even though planet 8 names an extra table with
    // that number.
    EXPECT_DOUBLE_EQ(tav::UpgradeDefWrapper::getStaticValue(4, 5, 8), 0);

    const tav::UpgradeDefWrapper missing(4);
    EXPECT_EQ(missing.getId(), 0);
    EXPECT_EQ(missing.getName(), "");
}

TEST_F(DefinitionViewsTest, MetalShopSplitsItsPacksByRegionalList)
{
    auto shop = std::make_shared<tav::MetalShopDef>();
    shop->id = tav::MetalShopDef::TYPE_METAL;
    // The item list is optional and has to be created before anything can be pushed into it.
    shop->items.emplace();
    for (auto [value, code] : std::vector<std::pair<int32_t, int32_t>>{{5, 0}, {12, 1}, {12, 0}, {30, 2}, {60, 7}}) {
        auto item = std::make_shared<tav::MetalShopItemDef>();
        item->value = value;
        item->country_code = code;
        shop->items->push_back(item);
    }
    model.settings().metalShopTable.set(3, shop);

    const tav::MetalShopDefWrapper view(3);
    // List 0 gets the packs 5 and 12, list 1 the other 12, and list 2 the 30. The pack with code 7
    // shows up in none of these lists, yet length() counts all five.
    EXPECT_EQ(view.getItems(0).size(), 2u);
    EXPECT_EQ(view.getItems(1).size(), 1u);
    EXPECT_EQ(view.getItems(2).size(), 1u);
    EXPECT_EQ(view.length(), 5u);
    // Two packs are worth 12. The lookup passes over the one with code 1 at index 1 and returns
    // the one with code 0 at index 2. The pack of 30 exists only under code 2, so it is not found.
    EXPECT_EQ(tav::GameSetting::getMetalShopItemDefAtMetal(12), (*shop->items)[2]);
    EXPECT_EQ(tav::GameSetting::getMetalShopItemDefAtMetal(30), nullptr);
}

TEST_F(DefinitionViewsTest, LoginPresentDays)
{
    auto calendar = std::make_shared<tav::LoginPresentDef>();
    calendar->message = "Welcome";
    auto day = std::make_shared<tav::LoginPresentItemDef>();
    auto money = std::make_shared<tav::ItemParam>();
    money->kind = tav::ItemParam::KIND_MONEY;
    // For money the id field carries the amount, so listing this present twice makes the day worth
    // 300 + 300 = 600.
    money->id = 300;
    day->presents = std::vector<std::shared_ptr<tav::ItemParam>>{money, money};
    calendar->loginpresent = std::vector<std::shared_ptr<tav::LoginPresentItemDef>>{day};

    const tav::LoginPresentDefWrapper view(calendar);
    EXPECT_EQ(view.getMessage(), "Welcome");
    EXPECT_EQ(view.getLoginPresentDataLength(), 1);
    EXPECT_EQ(view.getLoginPresentsForIndex(0)->size(), 2u);
    // Only day 0 exists. An index past the end or below zero gives no value at all.
    EXPECT_EQ(view.getLoginPresentsForIndex(1), std::nullopt);
    EXPECT_EQ(view.getLoginPresentsForIndex(-1), std::nullopt);
    EXPECT_EQ(view.getLoginPresentMoney(0), 600);
    // A day that exists but holds no robo gives an empty list, which differs from the missing
    // value of an unknown day.
    EXPECT_EQ(view.getLoginPresentRobo(0)->size(), 0u);

    // A null definition is allowed and behaves like a calendar without days.
    const tav::LoginPresentDefWrapper none(nullptr);
    EXPECT_EQ(none.getMessage(), std::nullopt);
    EXPECT_EQ(none.getLoginPresentDataLength(), 0);
}

TEST_F(DefinitionViewsTest, RankPrizeBrackets)
{
    auto prizes = std::make_shared<tav::RankPrizeDef>();
    // Each key is the first rank of a bracket and each value a prize id. Id 99 has no matching
    // prize below.
    prizes->rankPrize = steps({{1, 10}, {2, 20}, {4, 30}, {11, 99}});
    for (int32_t id : {10, 20, 30}) {
        auto prize = std::make_shared<tav::RankPrizeItemDef>();
        prize->id = id;
        // The prize list is optional: the first pass starts it empty, later passes keep what is
        // already there.
        prizes->prize = prizes->prize.value_or(std::vector<std::shared_ptr<tav::RankPrizeItemDef>>{});
        prizes->prize->push_back(prize);
    }
    const auto brackets = tav::RankPrizeDefWrapper(prizes).getRankPrizeList();
    ASSERT_EQ(brackets.size(), 4u);
    // A bracket ends one rank before the next begins, so the one from 4 ends at 10. The last has
    // no successor and uses -1 for an open end.
    const std::vector<std::pair<int32_t, int32_t>> ranges = {{1, 1}, {2, 3}, {4, 10}, {11, -1}};
    for (size_t i = 0; i < ranges.size(); ++i) {
        EXPECT_EQ(brackets[i].from, ranges[i].first);
        EXPECT_EQ(brackets[i].to, ranges[i].second);
    }
    EXPECT_EQ(brackets[1].prize->id, 20);
    // An unknown prize id leaves the bracket in the list with a null prize, so callers must check
    // it before use.
    EXPECT_EQ(brackets[3].prize, nullptr);
    EXPECT_TRUE(tav::RankPrizeDefWrapper(std::make_shared<tav::RankPrizeDef>()).getRankPrizeList().empty());
}

TEST_F(DefinitionViewsTest, RaidGroupCountsDownOnlyWhenPolled)
{
    auto group = std::make_shared<tav::RaidGroupDef>();
    group->boss = std::make_shared<tav::CampaignEnemyParam>();
    group->boss->roboId = 31;
    model.addRobo(31);
    model.addRobo(32);
    tav::RaidGroupDefWrapper view(group, 10000);
    EXPECT_EQ(view.getIndicateBossDef()->id, 31);
    // The dummy is set after the view was built and still takes effect, so the view reads the
    // shared definition live. Once set, it is shown in place of boss 31.
    group->dummyRoboId = 32;
    EXPECT_EQ(view.getIndicateBossDef()->id, 32);

    model.advance(4000);
    EXPECT_DOUBLE_EQ(view.getRestTime(), 6000);
    model.advance(7000);
    // By now 11000 of the 10000 milliseconds have passed; the result is held at 0 instead of going
    // to -1000, and later calls stay there.
    EXPECT_DOUBLE_EQ(view.getRestTime(), 0);
    model.advance(1000);
    EXPECT_DOUBLE_EQ(view.getRestTime(), 0);
}

} // namespace
