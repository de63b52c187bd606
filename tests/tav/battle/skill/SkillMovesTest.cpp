/*
 * Checks the wiring of skill types to moves, then plays single moves and follows their effects.
 * The tables DISPATCH and BUILT list the expected move of each type by name and by function, and
 * are compared with SkillMoves::entries() and with SkillMoveTable, which is filled once a battle
 * exists. The played tests add skill and robo definitions to a BattleFieldRig, settle robos on
 * cells, call useSkill on the user's cell and advance the clock. Results are read from the robos,
 * from the view's recorded events and from the arranger. Duel and Squad hold the setups that
 * several steps or tests share.
 */
#include "support/BattleFieldRig.h"
#include "scenes/VolleyBattle.h"

#include "tav/battle/field/SkillMoveTable.h"
#include "tav/battle/skill/SkillMoves.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace tav;
using strelltest::BattleFieldRig;

namespace {

using S = SkillDef;

// Every skill type that has a move, and the move it runs.
const std::map<int32_t, std::string> DISPATCH = {
    {S::TYPE_SLASH, "stateSkillSlash"},
    {S::TYPE_SLASH_WIDE, "stateSkillSlashLine"},
    {S::TYPE_SLASH_PENETRATION, "stateSkillSlashPenetration"},
    {S::TYPE_SLASH_ENTANGLE, "stateSkillSlashEntangle"},
    {S::TYPE_SLASH_ABILITY, "stateSkillSlashAbility"},
    {S::TYPE_SLASH_TARGETABLE_ABILITY, "stateSkillSlashTargetableAbility"},
    {S::TYPE_SLASH_SHOOT, "stateSkillSlashShoot"},
    {S::TYPE_SLASH_STEALTH, "stateSkillSlashStealth"},
    {S::TYPE_SLASH_TARGETABLE_ABILITY_MOVE, "stateSkillSlashTargetableAbilityMove"},
    {S::TYPE_SLASH_SLANT, "stateSkillSlashSlant"},
    {S::TYPE_SLASH_ATTRACT, "stateSkillSlashAttract"},
    {S::TYPE_SLASH_WIDE_SAMETIME, "stateSkillSlashWideSametime"},
    {S::TYPE_SLASH_WIDE_DELAY, "stateSkillSlashWideDelay"},
    {S::TYPE_SHOOT, "stateSkillShoot"},
    {S::TYPE_SHOOT_PENETRATION, "stateSkillShootPenetration"},
    {S::TYPE_SHOOT_EACH_FRONT, "stateSkillShootEachFront"},
    {S::TYPE_SHOOT_POSITIONS, "stateSkillPositionShoot"},
    {S::TYPE_SHOOT_RANDOM, "stateSkillShootRandom"},
    {S::TYPE_SHOOT_RANDOM_AND_ABILITY, "stateSkillShootRandomAndAbility"},
    {S::TYPE_SHOOT_LASER, "stateSkillShootLaser"},
    {S::TYPE_SHOOT_LASER_MOVE, "stateSkillShootLaserMove"},
    {S::TYPE_SHOOT_LASER_AIR, "stateSkillShootLaserAir"},
    {S::TYPE_SHOOT_LASER_CROSS, "stateSkillShootLaserCross"},
    {S::TYPE_SHOOT_AROUND, "stateSkillShootAround"},
    {S::TYPE_SHOOT_MULTIPLE, "stateSkillShootMultiple"},
    {S::TYPE_SHOOT_LASER_MOVE_SINGLE, "stateSkillShootLaserMoveSingle"},
    {S::TYPE_ABILITY_AND_SHOOT, "stateSkillAbilityAndShoot"},
    {S::TYPE_EXPLODE_LINE, "stateSkillExplodeLine"},
    {S::TYPE_SHOOT_ALL, "stateSkillShootAll"},
    {S::TYPE_SHOOT_TWICE, "stateSkillShootTwice"},
    {S::TYPE_BOMBARDMENT, "stateSkillBombardment"},
    {S::TYPE_STEALTH_BOMBARDMENT, "stateSkillStealthBombardment"},
    {S::TYPE_REPLACEMENT, "stateSkillReplacement"},
    {S::TYPE_DISTURB_PULL_CHANGE, "stateSkillDisturb"},
    {S::TYPE_DISTURB_PUSH, "stateSkillDisturb"},
    {S::TYPE_REPAIR, "stateSkillRepair"},
    {S::TYPE_CHARGE, "stateSkillRepair"},
    {S::TYPE_SUPPLY, "stateSkillRepair"},
    {S::TYPE_CHARGE_ID, "stateSkillRepair"},
    {S::TYPE_REPAIR_AND_ABILITY_SELF, "stateSkillRepair"},
    {S::TYPE_REPAIR_AND_ABILITY, "stateSkillRepair"},
    {S::TYPE_CHARGE_AND_ABILITY, "stateSkillRepair"},
    {S::TYPE_AFFECT_PLAYER, "stateSkillRepair"},
    {S::TYPE_POWERUP_ID, "stateSkillRepair"},
    {S::TYPE_ABILITY, "stateSkillRepair"},
    {S::TYPE_ABILITY_AND_DAMAGE, "stateSkillRepair"},
    {S::TYPE_SLASH_SUMMON, "stateSkillRepair"},
    {S::TYPE_RESTORE, "stateSkillRestoreDying"},
    {S::TYPE_SUMMON, "stateSkillSummon"},
    {S::TYPE_SUMMON_ALL, "stateSkillSummonAll"},
    {S::TYPE_TERRAIN_DESTROY, "stateSkillDestroyTerrain"},
    {S::TYPE_TERRAIN_POISON, "stateSkillTerrainStatus"},
    {S::TYPE_TERRAIN_REGEN, "stateSkillTerrainStatus"},
    {S::TYPE_EXPLODE, "stateSkillExplode"},
    {S::TYPE_EXPLODE_ALL, "stateSkillExplodeAll"},
    {S::TYPE_QUAKE, "stateSkillQuake"},
    {S::TYPE_BLOWUP, "stateSkillBlowUp"},
    {S::TYPE_METEOR_RANDOM, "stateSkillMeteorRandom"},
    {S::TYPE_ATTRACT, "stateSkillAttract"},
    {S::TYPE_CONCENTRATE_TARGET, "stateSkillConcentrateTarget"},
    {S::TYPE_DAMAGE_ON_TIME_TARGET, "stateSkillDamageOnTimeTarget"},
    {S::TYPE_PROVOKE, "stateSkillProvoke"},
};

// The moves built so far, by the functions they run.
const std::map<int32_t, SkillMoves::Move> BUILT = {
    {S::TYPE_SLASH, &SkillMoves::stateSkillSlash},
    {S::TYPE_SLASH_WIDE, &SkillMoves::stateSkillSlashLine},
    {S::TYPE_SLASH_PENETRATION, &SkillMoves::stateSkillSlashPenetration},
    {S::TYPE_SLASH_ENTANGLE, &SkillMoves::stateSkillSlashEntangle},
    {S::TYPE_SLASH_ABILITY, &SkillMoves::stateSkillSlashAbility},
    {S::TYPE_SLASH_TARGETABLE_ABILITY, &SkillMoves::stateSkillSlashTargetableAbility},
    {S::TYPE_SLASH_SHOOT, &SkillMoves::stateSkillSlashShoot},
    {S::TYPE_SLASH_STEALTH, &SkillMoves::stateSkillSlashStealth},
    {S::TYPE_SLASH_TARGETABLE_ABILITY_MOVE, &SkillMoves::stateSkillSlashTargetableAbilityMove},
    {S::TYPE_SLASH_SLANT, &SkillMoves::stateSkillSlashSlant},
    {S::TYPE_SLASH_ATTRACT, &SkillMoves::stateSkillSlashAttract},
    {S::TYPE_SLASH_WIDE_SAMETIME, &SkillMoves::stateSkillSlashWideSametime},
    {S::TYPE_SLASH_WIDE_DELAY, &SkillMoves::stateSkillSlashWideDelay},
    {S::TYPE_SHOOT, &SkillMoves::stateSkillShoot},
    {S::TYPE_SHOOT_PENETRATION, &SkillMoves::stateSkillShootPenetration},
    {S::TYPE_SHOOT_EACH_FRONT, &SkillMoves::stateSkillShootEachFront},
    {S::TYPE_SHOOT_POSITIONS, &SkillMoves::stateSkillPositionShoot},
    {S::TYPE_SHOOT_RANDOM, &SkillMoves::stateSkillShootRandom},
    {S::TYPE_SHOOT_RANDOM_AND_ABILITY, &SkillMoves::stateSkillShootRandomAndAbility},
    {S::TYPE_CONCENTRATE_TARGET, &SkillMoves::stateSkillConcentrateTarget},
    {S::TYPE_DAMAGE_ON_TIME_TARGET, &SkillMoves::stateSkillDamageOnTimeTarget},
    {S::TYPE_PROVOKE, &SkillMoves::stateSkillProvoke},
    {S::TYPE_SHOOT_LASER, &SkillMoves::stateSkillShootLaser},
    {S::TYPE_SHOOT_LASER_MOVE, &SkillMoves::stateSkillShootLaserMove},
    {S::TYPE_SHOOT_LASER_AIR, &SkillMoves::stateSkillShootLaserAir},
    {S::TYPE_SHOOT_LASER_CROSS, &SkillMoves::stateSkillShootLaserCross},
    {S::TYPE_SHOOT_AROUND, &SkillMoves::stateSkillShootAround},
    {S::TYPE_SHOOT_MULTIPLE, &SkillMoves::stateSkillShootMultiple},
    {S::TYPE_SHOOT_LASER_MOVE_SINGLE, &SkillMoves::stateSkillShootLaserMoveSingle},
    {S::TYPE_ABILITY_AND_SHOOT, &SkillMoves::stateSkillAbilityAndShoot},
    {S::TYPE_EXPLODE_LINE, &SkillMoves::stateSkillExplodeLine},
    {S::TYPE_SHOOT_ALL, &SkillMoves::stateSkillShootAll},
    {S::TYPE_SHOOT_TWICE, &SkillMoves::stateSkillShootTwice},
    {S::TYPE_BOMBARDMENT, &SkillMoves::stateSkillBombardment},
    {S::TYPE_STEALTH_BOMBARDMENT, &SkillMoves::stateSkillStealthBombardment},
    {S::TYPE_REPLACEMENT, &SkillMoves::stateSkillReplacement},
    {S::TYPE_DISTURB_PULL_CHANGE, &SkillMoves::stateSkillDisturb},
    {S::TYPE_DISTURB_PUSH, &SkillMoves::stateSkillDisturb},
    {S::TYPE_REPAIR, &SkillMoves::stateSkillRepair},
    {S::TYPE_CHARGE, &SkillMoves::stateSkillRepair},
    {S::TYPE_SUPPLY, &SkillMoves::stateSkillRepair},
    {S::TYPE_CHARGE_ID, &SkillMoves::stateSkillRepair},
    {S::TYPE_REPAIR_AND_ABILITY_SELF, &SkillMoves::stateSkillRepair},
    {S::TYPE_REPAIR_AND_ABILITY, &SkillMoves::stateSkillRepair},
    {S::TYPE_CHARGE_AND_ABILITY, &SkillMoves::stateSkillRepair},
    {S::TYPE_AFFECT_PLAYER, &SkillMoves::stateSkillRepair},
    {S::TYPE_POWERUP_ID, &SkillMoves::stateSkillRepair},
    {S::TYPE_ABILITY, &SkillMoves::stateSkillRepair},
    {S::TYPE_ABILITY_AND_DAMAGE, &SkillMoves::stateSkillRepair},
    {S::TYPE_SLASH_SUMMON, &SkillMoves::stateSkillRepair},
    {S::TYPE_RESTORE, &SkillMoves::stateSkillRestoreDying},
    {S::TYPE_SUMMON, &SkillMoves::stateSkillSummon},
    {S::TYPE_SUMMON_ALL, &SkillMoves::stateSkillSummonAll},
    {S::TYPE_TERRAIN_DESTROY, &SkillMoves::stateSkillDestroyTerrain},
    {S::TYPE_TERRAIN_POISON, &SkillMoves::stateSkillTerrainStatus},
    {S::TYPE_TERRAIN_REGEN, &SkillMoves::stateSkillTerrainStatus},
    {S::TYPE_EXPLODE, &SkillMoves::stateSkillExplode},
    {S::TYPE_EXPLODE_ALL, &SkillMoves::stateSkillExplodeAll},
    {S::TYPE_QUAKE, &SkillMoves::stateSkillQuake},
    {S::TYPE_BLOWUP, &SkillMoves::stateSkillBlowUp},
    {S::TYPE_METEOR_RANDOM, &SkillMoves::stateSkillMeteorRandom},
    {S::TYPE_ATTRACT, &SkillMoves::stateSkillAttract},
};

// Compares four sources: the two tables above, the entries of SkillMoves and the lookup in
// SkillMoveTable. A new skill type with a move has to be added to both tables and to the count
// below, or this test fails.
TEST(SkillMovesTest, EveryTypeWithAMoveIsDispatchedToIt)
{
    BattleFieldRig rig; // its battle defines the moves
    // A fixed count, so that dropping a type from both the tables and the entries at once is still
    // noticed.
    EXPECT_EQ(DISPATCH.size(), 62u);
    std::set<int32_t> covered;
    for (const auto& [type, move] : BUILT)
        EXPECT_TRUE(covered.insert(type).second);
    std::set<int32_t> dispatched;
    for (const auto& [type, move] : DISPATCH)
        dispatched.insert(type);
    // Comparing the key sets catches a type that is listed in only one of the two tables.
    EXPECT_EQ(covered, dispatched) << "every type of the dispatch table has its move";

    EXPECT_EQ(SkillMoves::entries().size(), DISPATCH.size());
    for (const SkillMoves::Entry& entry : SkillMoves::entries()) {
        // Has to stop the test here, since at() on the next line throws for a type that is not in
        // the table.
        ASSERT_TRUE(DISPATCH.count(entry.type)) << entry.type;
        EXPECT_EQ(std::string(entry.move), DISPATCH.at(entry.type)) << entry.type;
    }
    for (const auto& [type, move] : DISPATCH) {
        // Yields a pointer to the stored callable, or null when no move is defined for the type.
        const SkillMove* defined = SkillMoveTable::find(type);
        if (const auto built = BUILT.find(type); built != BUILT.end()) {
            ASSERT_NE(defined, nullptr) << type;
            // target() returns null unless the callable holds exactly a SkillMoves::Move. A move
            // wrapped in a lambda would therefore fail here even if it called the right function.
            ASSERT_NE(defined->target<SkillMoves::Move>(), nullptr) << type;
            EXPECT_EQ(*defined->target<SkillMoves::Move>(), built->second) << type;
            // Both lookups must lead to the same function, as either may be used to reach a move.
            EXPECT_EQ(SkillMoves::find(type)->run, built->second) << type;
        }
    }
    // The first two are skill types without a move, the others plain numbers outside the table.
    // Each lookup must answer null rather than fall back to some default move.
    for (int32_t type : {S::TYPE_SHOOT_WIDE, S::TYPE_ATTACKOFF_TARGET, 1, 99, -1}) {
        EXPECT_EQ(SkillMoves::find(type), nullptr) << type;
        EXPECT_EQ(SkillMoveTable::find(type), nullptr) << type;
    }
}

// Works in both directions: a type used by the sample skills must have a move, and a type with a
// move must occur in the sample skills and be carried by at least one robo. Removing the last robo
// with a given skill type from the sample data breaks this test.
TEST(SkillMovesTest, EverySkillTypeOfTheRulesIsCarriedByASampleRobo)
{
    // Fills the global GameSetting::def, which the next line reads.
    strelltest::VolleyBattle::loadSampleSettings(STRELL_RSRC_DIR);
    const GameDef& game = *GameSetting::def;
    std::set<int32_t> types;
    for (const auto& [id, skill] : game.skillTable)
        types.insert(skill->type);
    std::set<int32_t> carried;
    // Follows the skill ids of each robo to the skill's type. A robo without a skill list counts
    // as having none, and an id missing from the skill table is passed over.
    for (const auto& [id, robo] : game.roboTable)
        for (int32_t skillId : robo->skills.value_or(std::vector<int32_t>{}))
            if (const auto* skill = game.skillTable.find(skillId))
                carried.insert((*skill)->type);
    // The globals are reset before the first assertion, because a failing ASSERT returns at once
    // and would leave the sample settings loaded for later tests. From here on only the collected
    // sets of numbers may be used, not the reference to the game.
    GameSetting::resetForTests();
    UserDataWrapper::resetForTests();

    for (int32_t type : types) {
        const SkillMoves::Entry* entry = SkillMoves::find(type);
        ASSERT_NE(entry, nullptr) << "skill type " << type << " has no move at all";
        // An entry could exist by name alone; this asks for a function behind it.
        EXPECT_TRUE(entry->run) << type;
    }
    for (const SkillMoves::Entry& entry : SkillMoves::entries()) {
        EXPECT_TRUE(types.count(entry.type)) << "the sample game has a skill of type " << entry.type;
        EXPECT_TRUE(carried.count(entry.type)) << "a robo of the sample game uses type " << entry.type;
    }
}

// A player robo on (0, 1) with skill 2 of the given type, an enemy on (0, 1) and both settled.
struct Duel {
    // The skill is added under id 2, which the user's definition names as its last argument. The
    // pointers to both definitions are kept so that a test can still change power, abilities or
    // durations between construction and the order.
    explicit Duel(int32_t type, int32_t target = S::TARGET_ENEMY_ALL)
    {
        skill = &rig.addSkill(2, target, 1000, type);
        userDef = &rig.addRobo(10, 1000, 0, 1, 2);
        rig.addRobo(20, 5000);
        user = rig.settle(true, 10, 0, 1);
        enemy = rig.settle(false, 20, 0, 1);
    }
    // Passes on the result of useSkill; the tests take 0 to mean that the order was accepted.
    int32_t order(SectionSprite& target) { return user->getSection().useSkill(target); }
    int32_t order() { return order(enemy->getSection()); }

    // Owns the battle that the pointers below refer to, so they must not be used once the Duel is
    // gone.
    BattleFieldRig rig;
    SkillDef* skill;
    RoboDef* userDef;
    RoboSprite* user;
    RoboSprite* enemy;
};

// The type is reported and the robo sent home, so an unknown type does not leave it stuck in the
// skill. The gauge is not refunded, unlike in the case further down where the target has died.
TEST(SkillMovesTest, ATypeWithoutAMoveDashesHomeAndKeepsItsGaugeSpent)
{
    for (int32_t type : {S::TYPE_SHOOT_WIDE, S::TYPE_ATTACKOFF_TARGET}) {
        Duel d(type);
        d.user->model->sp = 1000;
        ASSERT_EQ(d.order(), 0);
        // The last argument steps the clock by 1 ms, so the run stops on the very ms of the state
        // change. The idle time checked below relies on that precision.
        ASSERT_TRUE(d.rig.runUntilState(*d.user, RoboSprite::STATE_DASHHOMING, 1000, 1)) << type;
        // Guards the access to the first report on the next line.
        ASSERT_FALSE(d.rig.reports.empty());
        EXPECT_NE(d.rig.reports[0].find("no move for skill type " + std::to_string(type)), std::string::npos);
        ASSERT_TRUE(d.rig.runUntilState(*d.user, RoboSprite::STATE_IDLE, 1000, 1));
        // stateTime is a point on the rig's clock, so the difference is the time left in the
        // state. The cast makes it a signed number that can be compared with 100.
        EXPECT_EQ(int32_t(d.user->stateTime - d.rig.now()), 100) << "already home: idle 100 ms later";
        EXPECT_EQ(d.user->model->sp, 0);
    }
}

// The choice depends on the offset from the home position. Up to 20 ahead the robo walks, at 21 it
// jumps; 21 behind it dashes. A height difference of 25 overrides a short distance: below home it
// jumps, above it dashes.
TEST(SkillMovesTest, TheWayHomeByHowTheRoboStandsToItsCell)
{
    struct Case {
        double ahead, below;
        uint32_t state;
    };
    const Case cases[] = {
        {20, 0, RoboSprite::STATE_WALKHOMING},  {21, 0, RoboSprite::STATE_JUMPHOMING},
        {-21, 0, RoboSprite::STATE_DASHHOMING}, {10, 25, RoboSprite::STATE_JUMPHOMING},
        {10, -25, RoboSprite::STATE_DASHHOMING}, {0, 0, RoboSprite::STATE_WALKHOMING},
    };
    for (bool player : {true, false})
        for (const Case& c : cases) {
            BattleFieldRig rig;
            rig.addRobo(10);
            RoboSprite* robo = rig.settle(player, 10, 1, 1);
            // Read before the robo is moved, as the reference for the offsets.
            const FieldPoint home = robo->homePosition();
            // Ahead is towards the other grid: left for the player's side.
            robo->make(home.x + (player ? -c.ahead : c.ahead), home.y + c.below);
            robo->homingReturn(50);
            EXPECT_EQ(robo->state, c.state) << c.ahead << " " << c.below << " " << player;
            // The argument of homingReturn is the length of the new state, counted from now.
            EXPECT_EQ(int32_t(robo->stateTime - rig.now()), 50);
        }
}

// Player robos on (0, 0), (0, 1), (1, 1) and (2, 1), each with its own skill, and enemies on
// (0, 0) and (2, 2).
struct Squad {
    // Robo a stands on (1, 1) with the skill for its lane and b on (0, 0) with the one for the
    // whole grid, so the two skills overlap in all the cells of a's lane. The two further robos
    // complete that lane, (0, 1) and (2, 1), so each of its cells is occupied.
    Squad()
    {
        auto& column = rig.addSkill(2, S::TARGET_ENEMY_ALL, 1000, S::TYPE_CONCENTRATE_TARGET);
        column.extent = S::EXTENT_COLUMN;
        column.power = 5000;
        auto& grid = rig.addSkill(3, S::TARGET_ENEMY_ALL, 1000, S::TYPE_CONCENTRATE_TARGET);
        grid.extent = S::EXTENT_ONE;
        grid.power = 5000;
        rig.addRobo(10, 1000, 0, 1, 2);
        rig.addRobo(11, 1000, 0, 1, 3);
        rig.addRobo(20, 100000);
        a = rig.settle(true, 10, 1, 1);
        b = rig.settle(true, 11, 0, 0);
        rig.settle(true, 20, 0, 1);
        rig.settle(true, 20, 2, 1);
        front = rig.settle(false, 20, 0, 0);
        rear = rig.settle(false, 20, 2, 2);
    }
    // Compares addresses: a cell aims at the very SectionSprite that was given as the target, not
    // at one with equal indexes.
    bool aimsAt(int32_t ix, int32_t iy, const SectionSprite& target)
    {
        return rig.cell(true, ix, iy).getConcentratedTarget() == &target;
    }
    // Cues start with the robo's sequence number, which tells a's effects from those of b.
    std::string cue(const RoboSprite& robo, const std::string& what)
    {
        return std::to_string(robo.model->seqNo) + " cue " + what;
    }

    BattleFieldRig rig;
    RoboSprite* a;
    RoboSprite* b;
    RoboSprite* front;
    RoboSprite* rear;
};

// A cell follows one concentration at a time. When b claims the grid, a loses all three of its
// cells, so its mask falls to 0 and its effect is finished.
TEST(SkillMovesTest, ALaterConcentrateTakesTheCellsOfAnEarlierOne)
{
    Squad s;
    ASSERT_EQ(s.a->getSection().useSkill(s.rear->getSection()), 0);
    s.rig.run(1000);
    // concentratedSections is a bit mask with one bit per cell, so the expected value is the three
    // lane cells joined by OR.
    EXPECT_EQ(s.a->concentratedSections, s.rig.cell(true, 0, 1).getBit() | s.rig.cell(true, 1, 1).getBit()
                                              | s.rig.cell(true, 2, 1).getBit())
        << "its lane, with itself";
    EXPECT_TRUE(s.aimsAt(2, 1, s.rear->getSection()));
    // Cell (0, 0) is occupied but lies outside the lane, so it must not follow.
    EXPECT_FALSE(s.aimsAt(0, 0, s.rear->getSection()));
    EXPECT_TRUE(s.rig.view.has(s.cue(*s.a, "ConcentrateEffectShown")));
    EXPECT_TRUE(s.rig.view.has(s.cue(*s.a, "SkillTargetMarker 8")));

    // A skill with extent 0 concentrates the whole grid.
    ASSERT_EQ(s.b->getSection().useSkill(s.front->getSection()), 0);
    s.rig.run(1000);
    EXPECT_EQ(s.a->concentratedSections, 0u);
    EXPECT_TRUE(s.rig.view.has(s.cue(*s.a, "ConcentrateEffectFinished")));
    // The four occupied cells of the player's grid, among them the three that were taken from a.
    for (auto [ix, iy] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 1}, std::pair{2, 1}})
        EXPECT_TRUE(s.aimsAt(ix, iy, s.front->getSection())) << ix << "," << iy;
    EXPECT_NE(s.b->concentratedSections, 0u);
    // The concentration ends with its target.
    s.rig.kill(*s.front);
    s.rig.run(100);
    EXPECT_EQ(s.b->concentratedSections, 0u);
    EXPECT_TRUE(s.rig.view.has(s.cue(*s.b, "ConcentrateEffectFinished")));
}

// Provoke and concentrate compete for the same cells. A concentrate takes only the cells it
// covers, and the provoke lives on for the rest until they run out as well.
TEST(SkillMovesTest, AConcentrateOfTheProvokedGridEndsTheProvoke)
{
    // An enemy provoker aims at its own cell (1, 1): the grid opposite it, the player's, fires there.
    BattleFieldRig rig;
    // A provoke is ordered on a cell of its own side, hence the friend target; further down the
    // provoker names its own cell.
    auto& provoke = rig.addSkill(2, S::TARGET_FRIEND_ALL, 1000, S::TYPE_PROVOKE);
    provoke.power = 8000;
    provoke.effect = "taunt";
    auto& column = rig.addSkill(3, S::TARGET_ENEMY_ALL, 1000, S::TYPE_CONCENTRATE_TARGET);
    // Limits the concentrate to one lane, so that (0, 1) leaves the provoke while (0, 0) stays in
    // it.
    column.extent = S::EXTENT_COLUMN;
    column.power = 5000;
    rig.addRobo(10, 100000, 0, 1, 2);
    rig.addRobo(11, 100000, 0, 1, 3);
    rig.addRobo(20, 100000);
    RoboSprite* provoker = rig.settle(false, 10, 1, 1);
    RoboSprite* concentrator = rig.settle(true, 11, 0, 1);
    rig.settle(true, 20, 0, 0);
    RoboSprite* other = rig.settle(false, 20, 2, 2);
    ASSERT_EQ(provoker->getSection().useSkill(provoker->getSection()), 0);
    rig.run(1500);
    // Only the occupied cells are provoked, so the mask holds the two player robos and none of the
    // empty cells.
    const uint32_t all = rig.cell(true, 0, 0).getBit() | rig.cell(true, 0, 1).getBit();
    EXPECT_EQ(provoker->provokeOpponentSections, all);
    EXPECT_EQ(rig.cell(true, 0, 0).getConcentratedTarget(), &provoker->getSection());
    EXPECT_TRUE(rig.view.has("effect taunt"));
    ASSERT_TRUE(rig.runUntilState(*provoker, RoboSprite::STATE_IDLE, 2000));
    // The player's robo on (0, 1) concentrates its lane: its cell leaves the provoke.
    ASSERT_EQ(concentrator->getSection().useSkill(other->getSection()), 0);
    rig.run(1000);
    // One bit is left, and with it the effect must go on, which is why the finishing cue may not
    // have appeared yet.
    EXPECT_EQ(provoker->provokeOpponentSections, rig.cell(true, 0, 0).getBit());
    EXPECT_FALSE(rig.view.has(std::to_string(provoker->model->seqNo) + " cue ProvokeEffectFinished"));
    // When the last provoked cell's time is up, the provoke is over.
    rig.run(8000);
    EXPECT_EQ(provoker->provokeOpponentSections, 0u);
    EXPECT_TRUE(rig.view.has(std::to_string(provoker->model->seqNo) + " cue ProvokeEffectFinished"));
}

// The user moves beside the target, strikes once for the skill's power and leaves one modifier on
// it, then jumps home.
TEST(SkillMovesTest, TheDamageOnTimeMoveStrikesBesideItsTargetAndLeavesItsAbilities)
{
    Duel d(S::TYPE_DAMAGE_ON_TIME_TARGET);
    d.skill->power = 300;
    d.skill->abilities = std::vector<std::shared_ptr<AbilityDef>>{strelltest::skillAbility(0, 0, S::ABILITY_AVOID, 5, 100)};
    d.userDef->slashDuration = 200;
    ASSERT_EQ(d.order(), 0);
    ASSERT_TRUE(d.rig.runUntilState(*d.user, RoboSprite::STATE_SKILL, 1000, 1));
    // Read only once the skill state has begun, so hp lost earlier does not enter the difference.
    const int32_t hp = d.enemy->model->hp;
    ASSERT_TRUE(d.rig.runUntilState(*d.user, RoboSprite::STATE_JUMPHOMING, 3000, 1));
    EXPECT_EQ(hp - d.enemy->model->hp, 300);
    EXPECT_EQ(d.enemy->model->modifier.size(), 1u);
    // Beside the target, on the near side of it.
    EXPECT_NEAR(d.user->centerX(), d.enemy->centerX() - 20 + 0.8 * d.user->width, 1);
    EXPECT_TRUE(d.rig.runUntilState(*d.user, RoboSprite::STATE_IDLE, 4000));
    EXPECT_TRUE(d.user->isInHomePos());
}

// The target is checked again on arrival, not just when the order is given. If it has no hp left,
// neither damage nor ability is applied, and the gauge comes back at 990.
TEST(SkillMovesTest, ADamageOnTimeMoveWhoseTargetDiedHitsNothingAndRefundsTheGauge)
{
    Duel d(S::TYPE_DAMAGE_ON_TIME_TARGET);
    d.skill->abilities = std::vector<std::shared_ptr<AbilityDef>>{
        strelltest::skillAbility(0, 0, S::ABILITY_DAMAGE_ON_TIME, 5, 100)};
    ASSERT_EQ(d.order(), 0);
    ASSERT_TRUE(d.rig.runUntilState(*d.user, RoboSprite::STATE_SKILL, 1000, 1));
    // Dead halfway: the move started 100 ms in and needs about 240 ms to get there.
    d.rig.run(150, 1);
    // A path speed other than 0 proves that the user is still on its way. If the timing of the
    // move changed, the test would stop here instead of checking the wrong moment.
    ASSERT_NE(d.user->pathSpeed, 0);
    // Writes the hp directly, so the robo is dead for the move while the test can go on reading
    // its modifiers.
    d.enemy->model->hp = 0;
    ASSERT_TRUE(d.rig.runUntilState(*d.user, RoboSprite::STATE_JUMPHOMING, 3000, 1));
    // 0 means that the move tried to strike and hit nobody.
    EXPECT_EQ(d.user->skillTargetHit, 0);
    EXPECT_TRUE(d.enemy->model->modifier.empty());
    EXPECT_DOUBLE_EQ(d.user->model->sp, 990);
}

// The flag passed to destroyCards names the side that loses the cards, which is the opposite of
// the user's side. Both directions are played, so a flag fixed to one value would fail in one of
// them.
TEST(SkillMovesTest, AnEnemysCardLossFallsOnThePlayer)
{
    // Keeps the arguments of each call, since here the side and the number matter and not just how
    // often it is called.
    struct Recording : BattleArranger {
        void destroyCards(int32_t type, int32_t num, bool playerSide) override
        {
            calls.push_back({type, num, playerSide});
        }
        std::vector<std::tuple<int32_t, int32_t, bool>> calls;
    };
    for (bool enemyUser : {true, false}) {
        auto mode = std::make_shared<Recording>();
        BattleFieldRig rig(1, mode);
        auto& provoke = rig.addSkill(2, S::TARGET_ENEMY_ALL, 1000, S::TYPE_PROVOKE);
        provoke.destroyNum = 2;
        rig.addRobo(10, 100000, 0, 1, 2);
        rig.addRobo(20, 100000);
        // With enemyUser true the user is settled on the enemy's side and the target on the
        // player's; otherwise the other way round.
        RoboSprite* user = rig.settle(!enemyUser, 10, 0, 1);
        RoboSprite* target = rig.settle(enemyUser, 20, 0, 1);
        ASSERT_EQ(user->getSection().useSkill(target->getSection()), 0);
        ASSERT_TRUE(rig.runUntilState(*user, RoboSprite::STATE_IDLE, 3000));
        // Exactly one call is expected for the whole move, and the check also guards the access to
        // the first element.
        ASSERT_EQ(mode->calls.size(), 1u);
        // The 2 is the skill's destroyNum, handed over unchanged.
        EXPECT_EQ(mode->calls[0], std::make_tuple(0, 2, enemyUser)) << "the player loses cards to an enemy";
    }
}

// The skill's impact name wins; when it is empty, the shell's name is used instead. The word NONE
// suppresses the effect even though a shell is given, and with both empty there is none either.
TEST(SkillMovesTest, TheImpactEffectByTheSkillsNames)
{
    struct Case {
        std::string impact, shell;
        std::string effect;  // "" none
    };
    const Case cases[] = {{"slash", "", "exp_slash"}, {"", "bullet", "exp_bullet"}, {"NONE", "bullet", ""}, {"", "", ""}};
    for (const Case& c : cases) {
        // No order is given: the effect is generated by a direct call, so the skill's type plays
        // no part in the outcome.
        Duel d(S::TYPE_SLASH);
        d.skill->impact = c.impact;
        d.skill->shell = c.shell;
        // Drops the events recorded while the robos were set up, so that only the call below can
        // match.
        d.rig.view.clear();
        d.user->generateSkillImpactSprite(*d.enemy);
        // Looks for the common prefix, so a case that expects nothing fails on an effect of any
        // name.
        EXPECT_EQ(d.rig.view.has("effect exp_"), !c.effect.empty()) << c.impact << "/" << c.shell;
        if (!c.effect.empty()) {
            // The space at the end makes the whole name match, so a longer name that merely begins
            // the same way does not pass.
            EXPECT_TRUE(d.rig.view.has("effect " + c.effect + " ")) << c.impact;
        }
    }
}

} // namespace
