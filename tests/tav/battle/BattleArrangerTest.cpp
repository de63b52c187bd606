// The mode base: the packed item counters and what a finish takes from the holdings, the run-offs
// after a defeat, hurry-up, and the time stop that never shortens a freeze.
#include "support/BattleFieldRig.h"

#include "tav/battle/BattleArranger.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/UserData.h"

#include <gtest/gtest.h>

using strelltest::BattleFieldRig;
using tav::BattleArranger;
using tav::RoboSprite;

// Each item id has four bits of the packed number, starting at bit 4 * id. Two uses of item 1 and
// one of item 3 give 0x20 + 0x1000 = 0x1020. A counter stops at 15, because one more would carry
// into the next item's bits.
TEST(BattleArranger, UseCountersStopAtFifteenAndNeverCarryIntoTheNextItem)
{
    struct Case {
        std::vector<int32_t> uses;
        int32_t packed;
    };
    const Case cases[] = {
        {{}, 0},
        {{1, 1, 3}, 0x1020},
        {std::vector<int32_t>(16, 1), 0x00F0},
        {[] { auto u = std::vector<int32_t>(20, 3); u.push_back(2); return u; }(), 0xF100},
        {{0, 7, -1, 9}, 0x10000000},
    };
    for (const Case& c : cases) {
        int32_t packed = 0;
        for (int32_t id : c.uses)
            packed = BattleArranger::countUse(packed, id);
        EXPECT_EQ(packed, c.packed) << c.uses.size();
    }

    BattleFieldRig rig;
    BattleArranger& arranger = rig.battle->getArranger();
    for (int i = 0; i < 16; ++i)
        arranger.performBattleItem(BattleArranger::ITEM_REPLACE, 0, true);
    EXPECT_EQ(arranger.getUsedBattleItemNum(BattleArranger::ITEM_REPLACE), 15);
    // The sixteenth use of item 2 must not show up in the counter of item 3 next to it.
    EXPECT_EQ(arranger.getUsedBattleItemNum(BattleArranger::ITEM_TIMESTOP), 0);
    arranger.resetUseBattleItem();
    EXPECT_EQ(arranger.getUseBattleItem(), 0);
}

TEST(BattleArranger, AFinishTakesTheUsedItemsFromTheHoldingsNeverBelowZero)
{
    BattleFieldRig rig;
    auto player = std::make_shared<tav::UserData>();
    // The index is the item id: three missiles, one replace and no time stop. After the finish 3 -
    // 2 leaves 1, while 1 - 2 and 0 - 1 stop at 0; as a byte they would otherwise wrap round to
    // 255.
    player->battleItems = std::vector<uint8_t>{0, 3, 1, 0};
    tav::UserDataWrapper::init(player);
    // Missile twice, replace twice, time stop once: the time stop is not held.
    BattleArranger::removeUsedBattleItems(0x1220);
    EXPECT_EQ(tav::UserDataWrapper::wrapper.getBattleItemNum(1), 1);
    EXPECT_EQ(tav::UserDataWrapper::wrapper.getBattleItemNum(2), 0);
    EXPECT_EQ(tav::UserDataWrapper::wrapper.getBattleItemNum(3), 0);
}

TEST(BattleArranger, AfterADefeatTheEnemiesRunOffOneByOneFrom600ms)
{
    BattleFieldRig rig;
    rig.addRobo(10);
    RoboSprite* first = rig.settle(false, 10, 0, 0);
    RoboSprite* second = rig.settle(false, 10, 1, 1);
    ASSERT_TRUE(first && second);
    BattleArranger& arranger = rig.battle->getArranger();
    arranger.battleReady();
    const uint32_t defeat = rig.now();
    arranger.defeated();
    // Steps of 1 ms keep the measured times exact. After 590 ms the first enemy must still be
    // standing.
    rig.run(590, 1);
    EXPECT_NE(first->state, RoboSprite::STATE_OVERCOME);
    std::vector<uint32_t> at;
    for (int i = 0; i < 400 && at.size() < 2; ++i) {
        rig.frame(1);
        if (at.size() == 0 && first->state == RoboSprite::STATE_OVERCOME)
            at.push_back(rig.now() - defeat);
        // The second enemy is looked for once the first has gone. If both left in one frame, or
        // the second went first, the gap would be 0 and fail the check below.
        if (at.size() == 1 && second->state == RoboSprite::STATE_OVERCOME)
            at.push_back(rig.now() - defeat);
    }
    ASSERT_EQ(at.size(), 2u);
    EXPECT_GE(at[0], 600u);
    EXPECT_LE(at[0], 602u);
    EXPECT_GE(at[1] - at[0], 50u);
    EXPECT_LE(at[1] - at[0], 131u);
}

// A mode whose hurry-up time is set, as the stage mode sets it after its last wave.
class HurryArranger : public BattleArranger {
public:
    // Takes a time on the rig's clock in milliseconds, not a delay, so the caller adds the current
    // time.
    void at(int32_t time) { hurryUpTime = time; }
};

TEST(BattleArranger, HurryUpComesOnceItsTimeIsReachedAndTimeStopsNeverShortenAFreeze)
{
    auto hurry = std::make_shared<HurryArranger>();
    // The rig plays with this arranger, and the test keeps its own pointer to reach `at`, which
    // the base class does not have.
    BattleFieldRig rig(1, hurry);
    hurry->battleReady();
    hurry->at(int32_t(rig.now()) + 1000);
    // After 980 ms the time is still 20 ms away, and 40 ms more takes the clock 20 ms past it.
    rig.run(980, 10);
    EXPECT_FALSE(hurry->isHurryUpMode());
    rig.run(40, 10);
    EXPECT_TRUE(hurry->isHurryUpMode());

    tav::SectionGroup& enemy = rig.grid(false);
    hurry->performBattleItem(BattleArranger::ITEM_TIMESTOP, 5000, true);
    const uint32_t longFreeze = enemy.timeStoppedTime;
    // The shorter stop comes while the longer one is still running and must not replace it. It
    // still counts as a use and is announced.
    hurry->performBattleItem(BattleArranger::ITEM_TIMESTOP, 1000, true);
    EXPECT_EQ(enemy.timeStoppedTime, longFreeze);
    // The player's own side is not frozen by the player's time stop.
    EXPECT_EQ(rig.grid(true).timeStoppedTime, 0u);
    EXPECT_EQ(hurry->getUsedBattleItemNum(BattleArranger::ITEM_TIMESTOP), 2);
    EXPECT_EQ(rig.hud.events, (std::vector<std::string>{"hurryUp", "voice zone.use.timestop", "voice zone.use.timestop"}))
        << "the banner once, and each use announced";
}

TEST(BattleArranger, TheMeteorStrikeIsSeenAndHeardThroughTheViewsAlone)
{
    BattleFieldRig rig;
    BattleArranger& arranger = rig.battle->getArranger();
    arranger.battleReady();
    arranger.performBattleItem(BattleArranger::ITEM_MISSILE, 100, true);
    EXPECT_EQ(rig.hud.events, std::vector<std::string>{"voice zone.use.missile"});
    // The shells come one after another, so the run lasts one interval for each, with 2000 ms more
    // for the last to land.
    rig.run(BattleArranger::MISSILE_SHELLS * BattleArranger::MISSILE_INTERVAL_MS + 2000);
    EXPECT_EQ(rig.view.count("shake 280 8"), size_t(BattleArranger::MISSILE_SHELLS)) << "each landing shakes the field";
    EXPECT_EQ(rig.view.count("sound explode"), size_t(BattleArranger::MISSILE_SHELLS));
}
