// The gacha view's rests and playability, and the queries over the player's running events.
#include "tav/data/EventDataWrapper.h"
#include "tav/data/GachaDataWrapper.h"
#include "tav/data/PlanetDefWrapper.h"
#include "tav/data/UserDataWrapper.h"

#include "tav/data/compati/EventBannerSettingDef.h"

#include "support/ModelFixture.h"

#include <gtest/gtest.h>

using tav::EventBannerSettingDef;
using tav::EventDataWrapper;
using tav::GachaDataWrapper;
using tav::UserDataWrapper;

namespace {

// Builds gacha records and event banners by hand and asks the wrappers what a player may see or
// play. The gacha tests depend on two clocks: a view keeps the rests it was built with until
// updateTime() brings them up to the test clock. The event tests replace the player's list of
// running events through running() and then query EventDataWrapper's static functions, which read
// that shared list. Logging in first gives both wrappers a player to work on.
class GachaAndEventWrappersTest : public ::testing::Test {
protected:
    GachaAndEventWrappersTest() { model.login(); }

    // A gacha with no limits set, so that it is playable and a test can switch on one rule at a
    // time.
    tav::ShopGachaData gacha()
    {
        tav::ShopGachaData record;
        record.def = std::make_shared<tav::ShopGachaDef>();
        record.def->id = 3;
        record.def->playable = true;
        return record;
    }

    // The finish time is measured from the clock in the player's time zone, as the queries expect
    // it. A finishIn of 0 makes an event that is already over.
    std::shared_ptr<tav::EventBannerData> event(int32_t type, std::vector<int32_t> params, double finishIn = 60000)
    {
        auto banner = std::make_shared<tav::EventBannerData>();
        banner->eventType = type;
        banner->eventParam = std::move(params);
        banner->finishTime = UserDataWrapper::wrapper.getTimeZoneTimeInMillis() + finishIn;
        return banner;
    }

    void running(std::vector<std::shared_ptr<tav::EventBannerData>> events)
    {
        UserDataWrapper::wrapper.setEnableEventData(std::move(events));
    }

    strelltest::ModelFixture model;
};

TEST_F(GachaAndEventWrappersTest, AGachaStartsOnceItsStartRestHasRunDown)
{
    auto record = gacha();
    record.def->startTime = "202701011200";
    record.restStartTime = 5;
    GachaDataWrapper view(record);
    // This rest counts seconds while the clock moves in milliseconds: after 4999 ms part of the 5
    // s remains, and one more millisecond brings it to exactly 0.
    model.advance(4999);
    view.updateTime();
    EXPECT_FALSE(view.isPlayable(UserDataWrapper::wrapper));
    model.advance(1);
    view.updateTime();
    EXPECT_TRUE(view.isPlayable(UserDataWrapper::wrapper));
    EXPECT_DOUBLE_EQ(view.getRestStartTime(), 0);
}

TEST_F(GachaAndEventWrappersTest, RestsStopAtZeroAndOnlyMoveWhenUpdated)
{
    auto record = gacha();
    // Unlike the start rest, this one counts milliseconds: an advance of 1000 uses up 300, and the
    // result stops at 0 instead of reaching -700.
    record.restTime = 300;
    record.restRedrawGachaTime = 0;
    GachaDataWrapper view(record);
    model.advance(1000);
    EXPECT_EQ(view.getRestTime(), 300);
    view.updateTime();
    EXPECT_EQ(view.getRestTime(), 0);
    EXPECT_EQ(view.getRestRedrawGachaTime(), 0);
}

TEST_F(GachaAndEventWrappersTest, PlayabilityRulesInOrder)
{
    struct Case {
        const char* name;
        std::function<void(tav::ShopGachaData&)> set;
        bool playable;
    };
    // A limit or time in the definition switches a rule on, and the matching rest in the record
    // decides it. So "ended" sets an end time and leaves its rest alone, while "not ended" gets by
    // with the text "x" because 9 seconds remain.
    const std::vector<Case> cases = {
        {"plain", [](auto&) {}, true},
        {"not playable by definition", [](auto& r) { r.def->playable = false; }, false},
        {"play limit reached", [](auto& r) { r.def->playLimit = 2; }, false},
        {"play limit not reached", [](auto& r) { r.def->playLimit = 3; }, true},
        {"time from first login over", [](auto& r) { r.def->timeLimitFromFirstLogin = 10; }, false},
        {"ended", [](auto& r) { r.def->endTime = "202701011200"; }, false},
        {"not ended", [](auto& r) { r.def->endTime = "x"; r.restEndTime = 9; }, true},
        {"redraw time over", [](auto& r) { r.def->redrawGachaTimeLimit = 1; }, false},
        {"time limit running", [](auto& r) { r.def->timeLimit = 1; r.restTime = 10; }, true},
    };
    // Two plays of gacha 3 reach a limit of 2 but not one of 3.
    UserDataWrapper::wrapper.increaseGachaPlayCount(3);
    UserDataWrapper::wrapper.increaseGachaPlayCount(3);
    for (const auto& c : cases) {
        auto record = gacha();
        c.set(record);
        EXPECT_EQ(GachaDataWrapper(record).isPlayable(UserDataWrapper::wrapper), c.playable) << c.name;
    }
    tav::ShopGachaData none;
    EXPECT_EQ(GachaDataWrapper(none).getGachaID(), -1);
    EXPECT_FALSE(GachaDataWrapper(none).isPlayable(UserDataWrapper::wrapper));
}

TEST_F(GachaAndEventWrappersTest, GachaPanelValues)
{
    auto record = gacha();
    record.def->pictureIds = std::vector<int32_t>{10, 11, 12};
    record.def->decisionEndTime = "202703041530";
    record.def->num = 10;
    record.def->bonusnum = 1;
    record.enableDecisionGacha = true;
    record.decisionFlag = true;
    record.enableDecisionLuckyGacha = false;
    model.dict().uitext.set("date.yyyymmddhhmm.until", "%1/%2/%3 %4:%5");
    const GachaDataWrapper view(record);
    // The index wraps around the list: 7 modulo 3 is 1, which picks 11.
    EXPECT_EQ(view.getPictureId(7), 11);
    EXPECT_EQ(view.getPlayNum(), 11);
    EXPECT_EQ(view.getNeedTicketId(), -1);
    EXPECT_EQ(view.getDecisionEndDateTime(), "2027/03/04 15:30");
    // Both the flag enabling the decision gacha and decisionFlag are set: the check still passes,
    // yet enableDecisionGacha() says no, so it does not simply return the field of its name.
    EXPECT_TRUE(view.checkDecisionGacha());
    EXPECT_FALSE(view.enableDecisionGacha());

    record.def->extraitems = std::vector<std::shared_ptr<tav::ItemParam>>{std::make_shared<tav::ItemParam>()};
    const auto copy = GachaDataWrapper::clone(*record.def);
    EXPECT_EQ(copy->id, 3);
    EXPECT_EQ(copy->pictureIds, record.def->pictureIds);
    // The clone has extra items of its own, so a change to one of them cannot reach the
    // definition.
    EXPECT_NE((*copy->extraitems)[0], (*record.def->extraitems)[0]);
}

TEST_F(GachaAndEventWrappersTest, EventsRunUntilTheirFinishTime)
{
    EXPECT_EQ(EventDataWrapper::getEventDataArrayAtType(EventBannerSettingDef::TYPE_PLANET), std::nullopt);
    running({event(EventBannerSettingDef::TYPE_PLANET, {}), event(EventBannerSettingDef::TYPE_PLANET, {5}, 0),
             event(EventBannerSettingDef::TYPE_PLANET, {6})});
    EXPECT_EQ(EventDataWrapper::getEventDataArrayAtType(EventBannerSettingDef::TYPE_PLANET)->size(), 2u);
    // An event with an empty parameter list applies to any id, which is why the unknown planet 42
    // finds one.
    EXPECT_NE(EventDataWrapper::getEventData(42, EventBannerSettingDef::TYPE_PLANET), nullptr);
    EXPECT_EQ(EventDataWrapper::getEventData(42, EventBannerSettingDef::TYPE_PLANET)->getParam()->size(), 0u);

    running({event(EventBannerSettingDef::TYPE_PLANET, {5}, 0), event(EventBannerSettingDef::TYPE_PLANET, {6})});
    EXPECT_EQ(EventDataWrapper::getEventData(5, EventBannerSettingDef::TYPE_PLANET), nullptr);
    EXPECT_TRUE(EventDataWrapper::enableEventData(6, EventBannerSettingDef::TYPE_PLANET));
}

TEST_F(GachaAndEventWrappersTest, PlanetsOpenedByEvents)
{
    auto& planet = model.addPlanet(6);
    auto byBanner = event(EventBannerSettingDef::TYPE_PLANET, {1});
    byBanner->planetID = 7;
    running({event(EventBannerSettingDef::TYPE_PLANET, {6}), byBanner});
    EXPECT_TRUE(tav::PlanetDefWrapper(6).enableEventPlanet());
    EXPECT_TRUE(EventDataWrapper::checkEventPlanetData(7));
    EXPECT_FALSE(EventDataWrapper::checkEventPlanetData(6));
    // This flag changes which field opens the planet: the banner's planetID instead of the event's
    // parameters. No banner has planetID 6, so planet 6 closes.
    planet.activateByBanner = true;
    EXPECT_FALSE(tav::PlanetDefWrapper(6).enableEventPlanet());
}

TEST_F(GachaAndEventWrappersTest, RewardBonusesAndExtraItemsOfACampaign)
{
    auto& zone = model.addZone(15, 3);
    zone.planetId = 2;
    using S = EventBannerSettingDef;
    // The numbers are zone or planet, campaign, and bonus, with -1 matching any. For zone 15 on
    // planet 2, campaign 1 adds up 20 + 30 + 5 = 55; 99 belongs to another campaign, 70 to another
    // planet, and the last event is too short to carry a bonus.
    running({event(S::TYPE_MONEY_EXP_RATEUP_ZONE, {15, 1, 20}), event(S::TYPE_MONEY_EXP_RATEUP_ZONE, {15, 1, 30}),
             event(S::TYPE_MONEY_EXP_RATEUP_ZONE, {15, 2, 99}), event(S::TYPE_MONEY_EXP_RATEUP_PLANET, {-1, -1, 5}),
             event(S::TYPE_MONEY_EXP_RATEUP_PLANET, {3, -1, 70}), event(S::TYPE_MONEY_EXP_RATEUP_ZONE, {15, 1})});
    EXPECT_EQ(EventDataWrapper::getEventRewardBonus(zone, 1), 55);

    // After the zone or planet and the campaign come the item's kind, id and count. The planet's
    // event stops after five numbers, and its item comes out with bgtype 1.
    running({event(S::TYPE_ADD_REWARD_ZONE, {15, 2, 1, 500, 0, 0}), event(S::TYPE_ADD_REWARD_ZONE, {15, 1, 1, 9, 9}),
             event(S::TYPE_ADD_REWARD_PLANET, {2, -1, 7, 1, 3})});
    const auto items = EventDataWrapper::getEventRewardItem(zone, 2);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ((*items)[0]->item->id, 500);
    EXPECT_EQ((*items)[1]->item->kind, 7);
    EXPECT_EQ((*items)[1]->item->num, 3);
    EXPECT_EQ((*items)[1]->item->bgtype, 1);
    EXPECT_EQ(EventDataWrapper::getEventRewardItem(model.addZone(16), 0), std::nullopt);
}

TEST_F(GachaAndEventWrappersTest, ExtraItemPresenceForAZoneOrACampaign)
{
    auto& zone = model.addZone(15, 3);
    zone.planetId = 2;
    using S = EventBannerSettingDef;
    running({event(S::TYPE_ADD_REWARD_ZONE, {15, 2, 1, 1, 1, 0})});
    EXPECT_TRUE(EventDataWrapper::hasEventEventRewardItem(zone));
    EXPECT_TRUE(EventDataWrapper::hasEventEventRewardItem(zone, 2));
    EXPECT_FALSE(EventDataWrapper::hasEventEventRewardItem(zone, 1));
    // The zone has three campaigns, so an item for campaign 5 can never drop there and does not
    // count.
    running({event(S::TYPE_ADD_REWARD_ZONE, {15, 5, 1, 1, 1, 0})});
    EXPECT_FALSE(EventDataWrapper::hasEventEventRewardItem(zone));
    running({event(S::TYPE_ADD_REWARD_PLANET, {2, -1, 1, 1, 1})});
    EXPECT_TRUE(EventDataWrapper::hasEventEventRewardItem(zone, 0));
    EXPECT_TRUE(EventDataWrapper::hasEventEventRewardItem(zone));
}

TEST_F(GachaAndEventWrappersTest, EndTimeTextInTheDevicesCalendar)
{
    model.dict().uitext.set("date.mmddhhmm.until", "%1/%2 %3:%4");
    model.player().timeZoneOffset = 9 * 3600000;
    model.rig.clock.setUtcOffsetMillis(0);
    auto banner = event(EventBannerSettingDef::TYPE_PLANET, {});
    // 2027-04-03 09:05 UTC, seen from a zone nine hours ahead.
    banner->finishTime = 1806743100000.0 + 9 * 3600000;
    // The nine hours of the player's zone come off again before the device's offset of 0 applies.
    // Month and day lose their leading zero; hour and minute keep theirs.
    EXPECT_EQ(EventDataWrapper(banner).getEndTimeText(), "4/3 09:05");
}

} // namespace
