#include "support/BattleFieldRig.h"

#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/SkillDef.h"
#include "tav/data/compati/WeaponDef.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tav;
using strelltest::BattleFieldRig;

namespace {

// A robo with skill 2 on a side's (1, 1); robos placed per test.
struct Chooser {
    explicit Chooser(int32_t target, bool player = true, int32_t type = 0)
    {
        skill = &rig.addSkill(2, target, 1000, type);
        rig.addRobo(10, 1000, 0, 1, 2);
        rig.addRobo(20, 1000);
        user = rig.enter(player, 10, 1, 1);
        // It stands the others' volleys for as long as a test needs it.
        user->model->setImmortal(true);
    }
    RoboSprite* place(bool player, int32_t roboId, int32_t ix, int32_t iy) { return rig.enter(player, roboId, ix, iy); }
    SectionSprite* best()
    {
        rig.run(3000);
        return user->getSection().getBestSkillTarget();
    }
    SectionSprite* at(bool player, int32_t ix, int32_t iy) { return &rig.cell(player, ix, iy); }

    BattleFieldRig rig;
    SkillDef* skill;
    RoboSprite* user;
};

TEST(SectionGroupSkillTargetTest, APlayersSupportSkillPrefersItsOwnCellAtFullRate)
{
    for (bool player : {true, false}) {
        Chooser c(SkillDef::TARGET_FRIEND_ALL, player);
        // A friend in the same lane that a buff rate makes attractive: 1000 + 100 + 5 + 12 + 1.
        c.rig.addRobo(30).buffTargetRate = 1000;
        c.place(player, 30, 0, 1);
        EXPECT_EQ(c.best(), player ? c.at(true, 1, 1) : c.at(false, 0, 1)) << player;
    }
}

TEST(SectionGroupSkillTargetTest, PlainScoringBonusesAndGuards)
{
    // Enemy robos at equal rates: one in the user's lane, one dropping energy elsewhere.
    Chooser c(SkillDef::TARGET_ENEMY_ALL);
    c.place(false, 20, 0, 0);
    RoboSprite* carrier = c.place(false, 20, 2, 2);
    EXPECT_EQ(c.best(), c.at(false, 0, 0)) << "equal scores: the first in member order";
    carrier->model->dropEnergy = 3;
    EXPECT_EQ(c.best(), c.at(false, 2, 2)) << "+15 for the energy it drops";
    c.rig.settings().roboTable.find(20)->get()->guardRoboId = std::vector<int32_t>{20};
    EXPECT_EQ(c.best(), nullptr) << "guarded robos score nothing";
    // An empty cell a skill may target scores its rate and the lane and depth bonuses only.
    Chooser e(SkillDef::TARGET_ENEMY_EMPTY);
    e.place(false, 20, 0, 0);
    EXPECT_EQ(e.best(), e.at(false, 1, 1)) << "100 + 5 + 3 beats the empty cells elsewhere";
}

TEST(SectionGroupSkillTargetTest, TheStrongestAttackerTiesToLowerHp)
{
    // Weapon powers 89 × 1.35 = 120.15 and 51 × 1.35 × (1 + 0.75) = 120.49 both score 120.
    Chooser c(SkillDef::TARGET_ENEMY_ALL);
    c.skill->autoTargetType = SkillDef::AUTO_TARGET_MOST_ATTACKER;
    c.rig.addRobo(21, 500, 89);
    c.rig.addRobo(22, 300, 51);
    RoboSprite* fractionStronger = c.place(false, 22, 2, 2);
    fractionStronger->model->combineNum = 3;
    fractionStronger->model->hp = 600;
    c.place(false, 21, 0, 0);
    // Scored alike, the one with less HP wins, though its power is lower by a fraction.
    EXPECT_EQ(c.best(), c.at(false, 0, 0));
    c.rig.addRobo(23, 100, 120);
    c.place(false, 23, 1, 2);
    EXPECT_EQ(c.best(), c.at(false, 1, 2));
}

TEST(SectionGroupSkillTargetTest, RateRulesCompareWithTheBestsFractionDropped)
{
    // Range type all with rule flag 0: (1, 1) rates 80.21 from (0, 1), (1, 2) 80.11. Both add
    // 200 for depth 1 and 100 for the free cell behind: 380.21, then 380.11 > 380.
    Chooser c(SkillDef::TARGET_ENEMY_ALL);
    c.rig.setRuleFlag(RuleDef::RULEFLAG_AMEND_RANGE_ALL, true);
    c.rig.addWeapon(3, WeaponDef::RANGE_ALL);
    c.rig.settings().roboTable.find(10)->get()->weaponId = 3;
    c.rig.settings().roboTable.find(10)->get()->hp = 1000;
    c.skill->autoTargetType = SkillDef::AUTO_TARGET_MOST_FRONT_AND_EMPTY_REAR;
    BattleFieldRig& rig = c.rig;
    rig.cell(true, 1, 1).releaseRobo();
    c.user = rig.enter(true, 10, 0, 1);
    c.place(false, 20, 1, 1);
    c.place(false, 20, 1, 2);
    EXPECT_EQ(c.best(), c.at(false, 1, 2));
}

TEST(SectionGroupSkillTargetTest, AutoTargetsByTheCellsAroundTheTarget)
{
    struct Case {
        int32_t rule;
        std::vector<std::pair<int32_t, int32_t>> robos;
        std::pair<int32_t, int32_t> expected;
    };
    const std::vector<Case> cases = {
        // Front robos with free cells behind: 70 + 400 + 200 at (0, 2) beats 50 + 200 + 100.
        {SkillDef::AUTO_TARGET_MOST_FRONT_AND_EMPTY_REAR, {{1, 0}, {0, 2}}, {0, 2}},
        // Rear robos with free cells in front: 30 + 400 + 200 at (2, 2).
        {SkillDef::AUTO_TARGET_MOST_REAR_AND_EMPTY_FRONT, {{1, 0}, {2, 2}}, {2, 2}},
        // Robos pushed the farthest sideways: (0, 2) two lanes at 70 beats (1, 0) two lanes at
        // 50 and (0, 1), one lane at 90.
        {SkillDef::AUTO_TARGET_EMPTY_SIDE, {{0, 1}, {0, 2}, {1, 0}}, {0, 2}},
        // The most robos caught: (1, 1) with the robo behind and the one on its right.
        {SkillDef::AUTO_TARGET_MOST_ENEMY, {{0, 0}, {1, 1}, {2, 1}, {1, 2}}, {1, 1}},
    };
    for (const Case& k : cases) {
        Chooser c(SkillDef::TARGET_ENEMY_ALL);
        c.skill->autoTargetType = int8_t(k.rule);
        c.skill->extent = SkillDef::EXTENT_AROUND_BACK;
        for (auto [ix, iy] : k.robos)
            c.place(false, 20, ix, iy);
        EXPECT_EQ(c.best(), c.at(false, k.expected.first, k.expected.second)) << k.rule;
    }
    // The enemy side's own rule replaces the common one.
    Chooser c(SkillDef::TARGET_ENEMY_ALL, false);
    c.skill->autoTargetType = SkillDef::AUTO_TARGET_MOST_FRONT_AND_EMPTY_REAR;
    c.skill->autoTargetTypeEnemy = SkillDef::AUTO_TARGET_MOST_REAR_AND_EMPTY_FRONT;
    c.place(true, 20, 0, 0);
    c.place(true, 20, 2, 1);
    EXPECT_EQ(c.best(), c.at(true, 2, 1));
}

TEST(SectionGroupSkillTargetTest, AGuardedRoboIsNeverAnAutoTarget)
{
    Chooser c(SkillDef::TARGET_ENEMY_ALL);
    c.skill->autoTargetType = SkillDef::AUTO_TARGET_MOST_ATTACKER;
    c.rig.addRobo(21, 1000, 500).guardRoboId = std::vector<int32_t>{22};
    c.rig.addRobo(22, 1000, 10);
    c.place(false, 21, 0, 0);
    c.place(false, 22, 2, 2);
    EXPECT_EQ(c.best(), c.at(false, 2, 2));
}

TEST(SectionGroupSkillTargetTest, ThePenetratingSlashTakesTheFullestLane)
{
    Chooser c(SkillDef::TARGET_ENEMY_ALL, true, SkillDef::TYPE_SLASH_PENETRATION);
    c.place(false, 20, 1, 0);
    c.place(false, 20, 1, 2);
    c.place(false, 20, 2, 2);
    EXPECT_EQ(c.best(), c.at(false, 1, 2)) << "the first robo of lane 2 from the front";
    // Equally full lanes: the lower total HP.
    Chooser d(SkillDef::TARGET_ENEMY_ALL, true, SkillDef::TYPE_SLASH_PENETRATION);
    d.place(false, 20, 2, 0);
    d.place(false, 20, 0, 1)->model->hp = 400;
    EXPECT_EQ(d.best(), d.at(false, 0, 1));
    // No robo on the enemy grid: none there, and the opposite ask looks at the user's own lanes.
    Chooser e(SkillDef::TARGET_ENEMY_ALL, true, SkillDef::TYPE_SLASH_PENETRATION);
    e.rig.run(3000);
    SectionSprite& user = e.user->getSection();
    EXPECT_EQ(e.rig.grid(true).getBestSkillTarget(user, true), nullptr);
    EXPECT_EQ(e.rig.grid(false).getBestSkillTarget(user, false), &user);
}

TEST(SectionGroupSkillTargetTest, EntanglingAndSlantingSlashes)
{
    // Behind and to both sides behind: (0, 1) catches the whole row behind it.
    Chooser c(SkillDef::TARGET_ENEMY_ALL, true, SkillDef::TYPE_SLASH_ENTANGLE);
    c.skill->extent = SkillDef::EXTENT_BACK_SIDE;
    for (auto [ix, iy] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}, std::pair{1, 2}})
        c.place(false, 20, ix, iy);
    EXPECT_EQ(c.best(), c.at(false, 0, 1));

    // Going left from (1, 1) the slant runs (0, 2), (1, 1), (2, 0).
    Chooser s(SkillDef::TARGET_ENEMY_ALL, true, SkillDef::TYPE_SLASH_SLANT);
    s.place(false, 20, 0, 2);
    s.place(false, 20, 1, 1);
    s.place(false, 20, 2, 0);
    s.place(false, 20, 0, 0);
    // The slant's candidate (300) beats every plain score; the first cell on it in member order.
    EXPECT_EQ(s.best(), s.at(false, 0, 2));
    SectionGroup& enemy = s.rig.grid(false);
    EXPECT_EQ(enemy.getMostFrontRight(*s.at(false, 1, 1)), s.at(false, 0, 2));
    s.skill->typeParam = std::vector<int32_t>{1};
    EXPECT_EQ(s.best(), s.at(false, 0, 0)) << "to the right only (0, 0) lies on a slant of two";
}

TEST(SectionGroupSkillTargetTest, ShowingTargetsAnswersTheHighestRate)
{
    Chooser c(SkillDef::TARGET_ENEMY_ALL);
    c.place(false, 20, 0, 0);
    c.rig.run(3000);
    c.rig.view.clear();
    EXPECT_EQ(c.rig.grid(false).showSkillTarget(c.user->getSection()), 100);
    EXPECT_EQ(c.rig.view.count("cue SkillRateShown"), 9u);
    EXPECT_TRUE(c.rig.view.has("cell E0 cue BestSkillTargetShown"));
    EXPECT_EQ(c.rig.grid(true).showSkillTarget(c.user->getSection()), -1);
}

} // namespace
