// The recorded side's own deck as a skill takes from it: sacrifices lock the first robos still in
// the deck and return them when the skill is off, card-destroying hits take the first unplaced ones
// with a notice each; and the cell a never-placed robo is recorded at.
#include "support/BattleFieldRig.h"

#include "tav/battle/GhostBattleArranger.h"
#include "tav/battle/GhostBattleLog.h"
#include "tav/battle/HeadlessBattle.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/UserData.h"
#include "tav/data/compati/SkillDef.h"

#include <gtest/gtest.h>

using strelltest::BattleFieldRig;
using tav::GhostBattleArranger;

namespace {

// A recorded side whose deck holds the given robos in that order, all at cell 4. Order matters,
// since the arranger takes the earliest robo still in the deck.
std::shared_ptr<tav::GhostBattleData> recorded(std::vector<int32_t> ids)
{
    auto data = std::make_shared<tav::GhostBattleData>();
    // Both lists start unset and must be created before use. The loop adds one entry to each, so
    // index i names the same robo in both.
    data->robos.emplace();
    data->positions.emplace();
    for (int32_t id : ids) {
        auto robo = std::make_shared<tav::BattleRoboData>();
        robo->roboId = id;
        robo->costRate = 100;
        robo->level = 1;
        data->robos->push_back(robo);
        data->positions->push_back(4);
    }
    data->energyInterval = 500;
    data->initialEnergy = 10;
    return data;
}

} // namespace

TEST(GhostBattleArranger, ASacrificeTakesTheFirstRobosStillInTheDeckAndACancelReturnsThem)
{
    BattleFieldRig rig;
    // The user data is shared by the whole process, so the test installs a fresh one.
    tav::UserDataWrapper::init(std::make_shared<tav::UserData>());
    rig.addSkill(2).sacrificeNum = 2;
    // The last argument gives robo 10 skill 2, whose sacrifice count is 2.
    rig.addRobo(10, 1000, 0, 1, 2);
    for (int32_t id : {11, 12, 13})
        rig.addRobo(id);
    // The skill's user is last in the deck, so the two robos taken are 11 and 12 and not its own
    // entry.
    auto arranger = std::make_shared<GhostBattleArranger>(recorded({11, 12, 13, 10}));
    rig.battle = std::make_unique<tav::HeadlessBattle>(rig.view, 1, arranger, &rig.hud);
    arranger->battleReady();
    // Put on the field directly, not drawn from the deck, so all four entries still count as
    // unlocked.
    tav::RoboSprite* user = rig.settle(false, 10, 1, 1);
    ASSERT_TRUE(user);
    EXPECT_EQ(arranger->getUnlockedCardNum(*user), 4);

    arranger->lockSacrificeCard(*user);
    arranger->lockSacrificeCard(*user);
    using S = std::vector<int32_t>;
    // One state per deck entry: 0 is still in the deck, 2 is locked, 1 is gone. The second lock
    // call changed nothing, otherwise 13 and 10 would be locked too.
    EXPECT_EQ(arranger->getRoboStates(), (S{2, 2, 0, 0})) << "locked once";
    ASSERT_TRUE(arranger->getNextRobo());
    EXPECT_EQ(arranger->getNextRobo()->roboId, 13) << "a locked robo is no longer the next";
    EXPECT_EQ(arranger->getUnlockedCardNum(*user), 2);
    arranger->releaseSacrificeCards(*user);
    EXPECT_EQ(arranger->getRoboStates(), (S{0, 0, 0, 0}));
    EXPECT_EQ(arranger->getNextRobo()->roboId, 11) << "the earliest is next again";

    arranger->lockSacrificeCard(*user);
    // Uses up what the lock before it reserved, turning each 2 into a 1, and reports each robo as
    // lost.
    arranger->sacrificeCards(*user);
    EXPECT_EQ(arranger->getRoboStates(), (S{1, 1, 0, 0}));
    using L = std::vector<std::string>;
    EXPECT_EQ(rig.hud.linesOf("lostCard"), (L{"lostCard 0 11", "lostCard 0 12"})) << "own sacrifices";

    // A player's skill destroys the first unplaced robo of the recorded deck.
    arranger->destroyCards(0, 1, false);
    // Robos 11 and 12 are already gone, so the first one left, 13, is taken.
    EXPECT_EQ(arranger->getRoboStates(), (S{1, 1, 1, 0}));
    EXPECT_EQ(rig.hud.linesOf("lostCard").back(), "lostCard 1 13");
    EXPECT_EQ(arranger->getNextRobo()->roboId, 10);
}

TEST(GhostBattleArranger, ANeverPlacedRoboIsRecordedAtTheCellOfItsWeaponsRange)
{
    BattleFieldRig rig;
    struct Case {
        int32_t rangeType;
        int32_t cell;
    };
    // The range type is no scale of distance: type 1 goes to cell 7, while types 2 and 3 share
    // cell 4.
    const Case cases[] = {{0, 1}, {4, 1}, {1, 7}, {2, 4}, {3, 4}};
    int32_t id = 20;
    for (const Case& c : cases) {
        // Weapon and robo share a new id in each case, so no case reuses an earlier one's weapon.
        rig.addWeapon(id, c.rangeType);
        rig.addRobo(id, 1000, 0, id);
        EXPECT_EQ(tav::GhostBattleLog::getSuitablePosition(id), c.cell) << c.rangeType;
        ++id;
    }
    EXPECT_EQ(tav::GhostBattleLog::getSuitablePosition(999), 4) << "an unknown robo takes the middle";
}
