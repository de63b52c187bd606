/*
 * Checks the timing, the targets and the damage of the laser moves, the cross, the shoot-around
 * and the multiple shells, then the helper functions of SkillShellLaunch by themselves. A move
 * test sets up the skill and the definitions, puts the user and its foes on the grids, orders the
 * skill, and advances the rig while reading lost hit points and recorded view lines. Times count
 * from the rig's origin in milliseconds, and time runs forward only, so the checks of one rig must
 * stand in ascending order. A full hit costs 1000, which makes shares easy to read from the
 * losses.
 */
#include "support/SkillFieldRig.h"

#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/skill/SkillShellLaunch.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

using namespace tav;
using strelltest::SkillFieldRig;

namespace {

using S = SkillDef;

// The hit time is bracketed: nothing may be lost at 1598 and the full damage must be there at
// 1603. With the target at depth 1, the robo in front of it is spared.
TEST(SkillMovesLaserTest, TheLaserHitsTheTargetAndTheRobosBehindItAt1600)
{
    struct Case {
        int32_t targetDepth;
        std::array<bool, 3> hit;
    };
    // Nothing targetable behind a target at depth 2: the look turns forward.
    for (const Case c : {Case{0, {true, true, true}}, Case{1, {false, true, true}}, Case{2, {true, true, true}}}) {
        SkillFieldRig m(S::TYPE_SHOOT_LASER);
        m.useAt(0, 1);
        std::array<RoboSprite*, 3> lane{m.foe(0, 1), m.foe(1, 1), m.foe(2, 1)};
        m.order(*lane[size_t(c.targetDepth)]);
        m.at(1598);
        for (RoboSprite* robo : lane)
            EXPECT_EQ(SkillFieldRig::lost(robo), 0);
        m.at(1603);
        for (size_t d = 0; d < 3; ++d)
            EXPECT_EQ(SkillFieldRig::lost(lane[d]), c.hit[d] ? 1000 : 0) << c.targetDepth << " depth " << d;
        EXPECT_NEAR(m.untilHome(), 2800, 2) << "walks home at 2800, moving 500 ms later";
        // The user's state time lies ahead of the clock when it leaves the move: 2800 plus the 500
        // ms wait gives 3300.
        EXPECT_NEAR(int32_t(m.user->stateTime - m.origin), 3300, 2);
    }
}

// Losses are read as running totals, so passes of 30, 30 and 40 percent show as 300, 600 and 1000.
// The lane keeps pointers to robos instead of cells, so a knockback does not change who is
// measured.
TEST(SkillMovesLaserTest, TheMovingLaserDealsThreePassesOfThirtyThirtyAndForty)
{
    SkillFieldRig m(S::TYPE_SHOOT_LASER_MOVE);
    m.skill->knockbackType = S::KNOCKBACK_REAR;
    m.skill->abilities = std::vector<std::shared_ptr<AbilityDef>>{strelltest::skillAbility(0, 0, S::ABILITY_AVOID, 5)};
    m.useAt(2, 1);
    m.place(true, SkillFieldRig::GROUND, 0, 1);
    std::array<RoboSprite*, 3> lane{m.foe(0, 1), m.foe(1, 1), m.foe(2, 1)};
    m.order(*lane[1]);
    // A is where the run ends and the firing starts; the run passes the own front robo first.
    const int32_t a = m.until(m.me() + "anime extra_start");
    // The steps below are offsets from this moment, so they mean nothing unless the start of the
    // firing was found.
    ASSERT_GT(a, 0);
    struct Step {
        int32_t t;
        int32_t lost;
        size_t modifiers;
    };
    for (const Step s : {Step{1598, 0, 0}, Step{1603, 300, 0}, Step{1803, 600, 0}, Step{2003, 1000, 1}})
        for (RoboSprite* robo : lane) {
            m.at(a + s.t);
            EXPECT_EQ(SkillFieldRig::lost(robo), s.lost) << "A + " << s.t;
            EXPECT_EQ(robo->model->modifier.size(), s.modifiers) << "abilities with the last pass only";
        }
    EXPECT_NEAR(m.untilHome(), a + 2800, 2);
    EXPECT_EQ(m.user->state, RoboSprite::STATE_JUMPHOMING);
}

TEST(SkillMovesLaserTest, TheAirLaserHitsOnlyAirRobosFiftyMsApart)
{
    SkillFieldRig m(S::TYPE_SHOOT_LASER_AIR);
    m.useAt(0, 1);
    RoboSprite* ground = m.foe(0, 1);
    std::vector<RoboSprite*> air{m.foe(0, 0, SkillFieldRig::AIR), m.foe(1, 2, SkillFieldRig::AIR),
                                 m.foe(2, 1, SkillFieldRig::AIR)};
    m.order(*ground);
    std::vector<int32_t> hits;
    // Steps one millisecond at a time until the user leaves its skill state; the count stops a
    // move that does not end. Losses are summed over the three robos, so two hits within one frame
    // would merge into one entry and fail the count of three.
    for (int i = 0; i < 3000 && m.user->state == RoboSprite::STATE_SKILL; ++i) {
        const int32_t before = SkillFieldRig::lost(air[0]) + SkillFieldRig::lost(air[1]) + SkillFieldRig::lost(air[2]);
        m.rig.frame(1);
        const int32_t after = SkillFieldRig::lost(air[0]) + SkillFieldRig::lost(air[1]) + SkillFieldRig::lost(air[2]);
        if (after != before)
            hits.push_back(m.elapsed());
    }
    ASSERT_EQ(hits.size(), 3u);
    // Expected at 1900, 1950 and 2000.
    for (size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(hits[k], 1900 + 50 * int32_t(k), 3);
    for (RoboSprite* robo : air)
        EXPECT_EQ(SkillFieldRig::lost(robo), 1000);
    EXPECT_EQ(SkillFieldRig::lost(ground), 0);
    // The loop stopped as the user left the move, so the elapsed time is the moment of leaving.
    EXPECT_NEAR(m.elapsed(), 2550, 2);
    // The beam shakes the field as it leaves, each hit again.
    EXPECT_EQ(m.rig.view.count("shake 150 5"), 1u);
    EXPECT_EQ(m.rig.view.count("shake 50 5"), 3u);

    // No air robo: nothing is hit and the robo walks home at 2550 all the same.
    SkillFieldRig none(S::TYPE_SHOOT_LASER_AIR);
    none.useAt(0, 1);
    RoboSprite* only = none.foe(0, 1);
    none.order(*only);
    EXPECT_NEAR(none.untilHome(), 2550, 2);
    EXPECT_EQ(SkillFieldRig::lost(only), 0);
    EXPECT_EQ(none.user->skillTargetHit, -1);
}

// Cells are numbered depth * 3 + lane. With the target in cell 0, the cross is depth 0 (cells 0,
// 1, 2) and lane 0 (cells 0, 3, 6), which makes five cells because the target's own is shared.
TEST(SkillMovesLaserTest, TheCrossStrikesTheTargetsLaneAndLineFiveCells)
{
    SkillFieldRig m(S::TYPE_SHOOT_LASER_CROSS);
    m.skill->impact = "cross";
    m.userDef->extraDelay = 300;
    m.useAt(0, 1);
    std::array<RoboSprite*, 9> grid{};
    for (int32_t i = 0; i < 9; ++i)
        grid[size_t(i)] = m.foe(i / 3, i % 3);
    m.order(*grid[0]);
    const std::vector<int32_t> explosions = m.rig.timesOf("effect exp_cross", 1500, m.origin);
    ASSERT_EQ(explosions.size(), 5u);
    EXPECT_NEAR(explosions.front(), 300 + 800, 4);
    EXPECT_NEAR(explosions.back(), 300 + 1000, 4);
    // The search for explosions stops at 1500, so the move is run to its end before the losses are
    // read.
    m.untilHome();
    for (int32_t i = 0; i < 9; ++i) {
        const bool inCross = i / 3 == 0 || i % 3 == 0;
        EXPECT_EQ(SkillFieldRig::lost(grid[size_t(i)]), inCross ? 1000 : 0) << "cell " << i;
    }
}

// One foe stands on the grid, yet five shakes are expected, so the shake must not depend on a hit.
// Each end of the series lies 100 ms after its explosion: 1100 becomes 1200 and 1300 becomes 1400.
TEST(SkillMovesLaserTest, TheCrossShakesTheFieldAtEachExplosionEmptyCellsToo)
{
    SkillFieldRig m(S::TYPE_SHOOT_LASER_CROSS);
    m.skill->impact = "cross";
    m.userDef->extraDelay = 300;
    m.useAt(0, 1);
    RoboSprite* target = m.foe(0, 0);
    m.order(*target);
    const std::vector<int32_t> shakes = m.rig.timesOf("shake 50 5", 1600, m.origin);
    ASSERT_EQ(shakes.size(), 5u);
    EXPECT_NEAR(shakes.front(), 300 + 800 + 100, 4);
    EXPECT_NEAR(shakes.back(), 300 + 1000 + 100, 4);
}

TEST(SkillMovesLaserTest, ShootAroundFinishesOnlyWhenEveryShellHasLanded)
{
    SkillFieldRig m(S::TYPE_SHOOT_AROUND);
    m.skill->shell = "main,sub";
    // Three sub-shells at 50 percent: the robo beside the target loses 500 where the target loses
    // 1000.
    m.skill->typeParam = std::vector<int32_t>{3, 50};
    // A phase-2 ability gives the move a finish of its own; the sub-shells leave long after the main one.
    m.skill->abilities = std::vector<std::shared_ptr<AbilityDef>>{strelltest::skillAbility(1, 0, S::ABILITY_AVOID, 5, 100, -1, 2)};
    m.userDef->slashDuration = 2000;
    m.useAt(0, 1);
    RoboSprite* target = m.foe(1, 1);
    RoboSprite* beside = m.foe(1, 2);
    m.order(*target);
    int32_t mainHit = -1, subHit = -1, finish = -1;
    for (int i = 0; i < 8000 && m.user->state == RoboSprite::STATE_SKILL; ++i) {
        m.rig.frame(1);
        if (mainHit < 0 && SkillFieldRig::lost(target) > 0)
            mainHit = m.elapsed();
        if (subHit < 0 && SkillFieldRig::lost(beside) > 0)
            subHit = m.elapsed();
        // The ability lands on the user itself, so its first modifier marks the moment of the
        // finish. The count is checked again after the loop, which would show a second finish.
        if (finish < 0 && m.user->model->modifier.size() == 1)
            finish = m.elapsed();
    }
    EXPECT_EQ(m.rig.view.count("effect shell_main"), 1u);
    EXPECT_EQ(m.rig.view.count("effect shell_sub"), 3u) << "one at the robo beside, two at empty cells";
    EXPECT_EQ(SkillFieldRig::lost(target), 1000);
    EXPECT_EQ(SkillFieldRig::lost(beside), 500) << "sub-shells at the rate of the second parameter";
    ASSERT_GT(mainHit, 0);
    ASSERT_GT(subHit, 2800);
    EXPECT_GE(finish, subHit + 800) << "the finish waits for the sub-shells";
    EXPECT_EQ(m.user->model->modifier.size(), 1u) << "the finish runs once";
    EXPECT_NE(m.user->state, RoboSprite::STATE_SKILL);
}

// The share is rounded to a whole percent before it is applied, so the total need not be 1000:
// three shots give 33 percent each, 990 together, and eight give 12.5 rounded to 13, 1040
// together.
TEST(SkillMovesLaserTest, MultipleShellsShareTheDamageAtAHundredOverTheirCountRounded)
{
    struct Case {
        int32_t shots;
        int32_t each;
    };
    for (const Case c : {Case{1, 1000}, Case{3, 330}, Case{8, 130}}) {
        SkillFieldRig m(S::TYPE_SHOOT_MULTIPLE);
        m.skill->shell = "round";
        m.skill->typeParam = std::vector<int32_t>{c.shots};
        m.userDef->slashBeginOffset = 200;
        m.useAt(0, 1);
        RoboSprite* target = m.foe(1, 1);
        m.order(*target);
        std::vector<int32_t> launches;
        std::vector<int32_t> hits;
        for (int i = 0; i < 6000 && m.user->state == RoboSprite::STATE_SKILL; ++i) {
            const int32_t before = SkillFieldRig::lost(target);
            // Launches and hits are found by comparing the state before and after a single 1 ms
            // frame. For three shots the launches fall at 800, 1000 and 1200.
            const size_t shells = m.rig.view.count("effect shell_round");
            m.rig.frame(1);
            if (m.rig.view.count("effect shell_round") > shells)
                launches.push_back(m.elapsed());
            if (SkillFieldRig::lost(target) != before)
                hits.push_back(SkillFieldRig::lost(target) - before);
        }
        ASSERT_EQ(launches.size(), size_t(c.shots));
        for (size_t i = 0; i < launches.size(); ++i)
            EXPECT_NEAR(launches[i], 800 + 200 * int32_t(i), 3);
        EXPECT_EQ(hits, std::vector<int32_t>(size_t(c.shots), c.each)) << c.shots;
        EXPECT_NE(m.user->state, RoboSprite::STATE_SKILL);
    }
}

TEST(SkillMovesLaserTest, TheShellOfEachIndexByTheSkillsLists)
{
    SkillDef skill;
    skill.shellMotion = 1;
    EXPECT_EQ(SkillShellLaunch::shellMotion(skill, 4), 1) << "no list: the skill's motion";
    EXPECT_EQ(SkillShellLaunch::muzzleBoneIndex(skill, 0), 2) << "no list: bone 2";
    skill.shellMotions = std::vector<uint8_t>{0, 2};
    // A signed byte would turn 200 into -56, which is why this value is in the list.
    skill.muzzleBoneIndex = std::vector<uint8_t>{3, 200};
    EXPECT_EQ(SkillShellLaunch::shellMotion(skill, 0), 0);
    EXPECT_EQ(SkillShellLaunch::shellMotion(skill, 1), 2);
    EXPECT_EQ(SkillShellLaunch::shellMotion(skill, 2), 0) << "past the end: element 0";
    EXPECT_EQ(SkillShellLaunch::muzzleBoneIndex(skill, 1), 200) << "read unsigned";
    EXPECT_EQ(SkillShellLaunch::muzzleBoneIndex(skill, 5), 3);
    // An index past the end falls back to the first name, while an empty name between two commas
    // stays empty and does not fall back.
    EXPECT_EQ(SkillShellLaunch::nameAt("a,b", 1), "b");
    EXPECT_EQ(SkillShellLaunch::nameAt("a,b", 2), "a");
    EXPECT_EQ(SkillShellLaunch::nameAt("", 3), "");
    EXPECT_EQ(SkillShellLaunch::nameAt("a,,c", 1), "");
}

// Distance over speed, in milliseconds: 500 px at 1350 px/s take 370, and the slanted path of 1300
// by 200 px, about 1315 px long, takes 939 at 1400.
TEST(SkillMovesLaserTest, AShellFlightTakesItsStraightLineDistanceAtItsSpeed)
{
    EXPECT_EQ(SkillShellLaunch::flightTime({100, 300}, {600, 300}, 1000), 500);
    EXPECT_EQ(SkillShellLaunch::flightTime({100, 300}, {600, 300}, 1350), 370);
    EXPECT_EQ(SkillShellLaunch::flightTime({1500, 100}, {200, 300}, 1400), 939);
    // The first argument is the random draw and the second the width of a range centred on zero:
    // width 100 runs from -50 through 0 at a draw of 0.5 up to 50, and width 0 gives 0.
    EXPECT_EQ(SkillShellLaunch::randomRange(0, 100), -50);
    EXPECT_EQ(SkillShellLaunch::randomRange(0.999, 100), 50);
    EXPECT_EQ(SkillShellLaunch::randomRange(0.5, 100), 0);
    EXPECT_EQ(SkillShellLaunch::randomRange(0.7, 0), 0);
}

} // namespace
