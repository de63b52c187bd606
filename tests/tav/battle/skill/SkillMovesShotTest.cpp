/*
 * Runs the shooting moves from order to departure and checks them against what the rig recorded:
 * shell launches, flight times, hits, shakes, and the state and delay with which the user leaves.
 * Flight times depend on the geometry of the field, so the tests read them from the recorded lines
 * and build the expected hit and leave times on them. launches() and flights() list the same
 * shells in the same order, which lets tests pair them by index. The skill and the definitions are
 * filled in, mostly through armed(), before the robos are placed and the move starts.
 */
#include "support/SkillMoveRig.h"

#include "tav/battle/field/RoboBones.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/skill/SkillMoves.h"
#include "tav/data/compati/AbilityDef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace tav;
using strelltest::CHAIN;
using strelltest::SkillMoveRig;
using strelltest::expectLeft;
using strelltest::expectTimes;

namespace {

using S = SkillDef;
using R = RoboSprite;

// The flight times of the shells the move fired, from the view's "shell <name> <ms> to x y" lines.
std::vector<int32_t> flights(const SkillMoveRig& m)
{
    std::vector<int32_t> times;
    for (const auto& [time, line] : m.lines) {
        // Looks for the shell text anywhere in the line. Lines with "exploded" tell of the end of
        // a shell and would count it twice.
        const auto at = line.find("shell bullet ");
        if (at == std::string::npos || line.find("exploded") != std::string::npos)
            continue;
        // The prefix is 13 characters long, and stoi stops at the space after the number, so the
        // coordinates behind it are ignored.
        times.push_back(std::stoi(line.substr(at + 13)));
    }
    return times;
}

// When the move launched its shells.
std::vector<int32_t> launches(const SkillMoveRig& m)
{
    std::vector<int32_t> times;
    // rfind from position 0 matches only at the start of the line.
    for (const auto& [time, line] : m.lines)
        if (line.rfind("shell bullet ", 0) == 0 && line.find("exploded") == std::string::npos)
            times.push_back(time);
    return times;
}

// A shot robo with a bullet shell and a first phase of abilities at the given extra delay.
SkillMoveRig& armed(SkillMoveRig& m, int32_t extraDelay = 600)
{
    // Changes the caller's rig and returns the same object, so that a test can go on to set a
    // skill field in one expression. With the default delay of 600, the plain shot launches at 800
    // and the volleys at 600.
    m.skill.shell = "bullet";
    m.skill.shellMotion = S::SHELLMOTION_LINEAR;
    m.userDef.extraDelay = int16_t(extraDelay);
    return m;
}

TEST(SkillMovesShotTest, TheShotHitsItsTargetJustBeforeTheShellLands)
{
    SkillMoveRig m(S::TYPE_SHOOT);
    armed(m);
    m.placeUser(0, 1);
    RoboSprite* target = m.place(false, 0, 1);
    m.use(target->getSection());
    // Guards the access to the first element: without a launch there is no flight time to build
    // on.
    ASSERT_EQ(flights(m).size(), 1u);
    const int32_t f = flights(m)[0];
    expectTimes(launches(m), {800});
    // The hit comes 100 ms before the landing: a flight of 500 ms would give 800 + 500 - 100 =
    // 1200.
    expectTimes(m.hitTimes(), {800 + f - 100});
    expectLeft(m, R::STATE_WALKHOMING, 200);
    EXPECT_NEAR(m.leftAt, m.hits[0].time, 1);
}

TEST(SkillMovesShotTest, AColumnShotWalksDownTheLaneEvenPastAnEmptyCell)
{
    SkillMoveRig m(S::TYPE_SHOOT);
    armed(m).skill.extent = S::EXTENT_COLUMN;
    m.placeUser(0, 1);
    RoboSprite* target = m.place(false, 0, 1);
    m.place(false, 2, 1);
    m.use(target->getSection());
    const int32_t f = flights(m).at(0);
    // Unlike the single shot, the column's first hit waits for the full flight. The second comes
    // 400 ms later at depth 2, cell 2 * 3 + 1 = 7, although cell 4 between them is empty.
    expectTimes(m.hitTimes(), {800 + f, 800 + f + 400});
    EXPECT_EQ(m.hitCells(), (std::vector<int32_t>{1, 7}));
    EXPECT_NEAR(m.leftAt, 800 + f + 500, CHAIN);
    EXPECT_EQ(m.leftDelay, 200);
}

TEST(SkillMovesShotTest, AShotStillInItsMoveAfterFourSecondsGoesHome)
{
    SkillMoveRig m(S::TYPE_SHOOT);
    armed(m);
    m.placeUser(0, 1);
    RoboSprite* target = m.place(false, 0, 1);
    // A muzzle far off the field: the flight would end after the watchdog. The rig drops it.
    RoboBones::setProvider([](const RoboSprite& robo, std::string_view) {
        // Moving the muzzle 6000 px aside lengthens the path, and with it the flight, beyond the
        // four seconds.
        return std::optional<FieldPoint>(FieldPoint{robo.x + 6000, robo.y});
    });
    m.use(target->getSection());
    EXPECT_TRUE(m.hits.empty());
    expectLeft(m, R::STATE_WALKHOMING, 0);
    EXPECT_NEAR(m.leftAt, 4001, 1);
}

// All struck cells share one time, about 1250, and each has its own explosion. The user leaves 500
// ms after the hits, whatever the depth of the target.
TEST(SkillMovesShotTest, ThePenetratingBeamHitsTheLaneAtOnce)
{
    struct Case {
        int32_t targetDepth;
        std::vector<int32_t> struck;
    };
    // A full lane: from the front the beam takes the two behind, from the middle only the rear, from
    // the rear the two before it. Hits of one moment are listed in cell order.
    const Case cases[] = {{0, {1, 4, 7}}, {1, {4, 7}}, {2, {1, 4, 7}}};
    for (const Case& c : cases) {
        SkillMoveRig m(S::TYPE_SHOOT_PENETRATION);
        m.skill.impact = "beam";
        m.placeUser(0, 1);
        for (int32_t ix = 0; ix < 3; ++ix)
            m.place(false, ix, 1);
        m.use(c.targetDepth, 1);
        EXPECT_EQ(m.hitCells(), c.struck) << c.targetDepth;
        for (int32_t t : m.hitTimes())
            EXPECT_NEAR(t, 1250, CHAIN);
        EXPECT_EQ(m.timesOf("effect exp_beam").size(), c.struck.size());
        EXPECT_NEAR(m.leftAt, 1750, CHAIN);
        EXPECT_EQ(m.leftDelay, 400);
    }
}

// With each front, the three lanes get one shell apiece. Target and another adds a single shell to
// the target's own, or none when no other robo stands on the grid.
TEST(SkillMovesShotTest, EachFrontFiresAtTheTargetAndTheFrontOfTheOtherLanes)
{
    struct Case {
        int32_t kind;
        bool others;
        size_t shells;
    };
    const Case cases[] = {{S::TYPE_EACH_FRONT, true, 3}, {S::TYPE_TARGET_AND_ANOTHER, true, 2},
                          {S::TYPE_TARGET_AND_ANOTHER, false, 1}};
    for (const Case& c : cases) {
        SkillMoveRig m(S::TYPE_SHOOT_EACH_FRONT);
        armed(m).skill.typeParam = std::vector<int32_t>{c.kind};
        m.placeUser(0, 1);
        RoboSprite* target = m.place(false, 1, 1);
        if (c.others) {
            m.place(false, 1, 0);
            m.place(false, 2, 2);
        }
        m.use(target->getSection());
        const std::vector<int32_t> f = flights(m);
        ASSERT_EQ(f.size(), c.shells) << c.kind;
        EXPECT_EQ(m.hits.size(), c.shells);
        const std::vector<int32_t> cells = m.hitCells();
        EXPECT_NE(std::find(cells.begin(), cells.end(), 4), cells.end()) << "the target first of all";
        // The shells leave together at 600 but fly different distances, so the longest flight
        // decides when the move ends, 200 ms after that landing.
        EXPECT_NEAR(m.leftAt, 600 + *std::max_element(f.begin(), f.end()) + 200, CHAIN);
        EXPECT_EQ(m.leftDelay, 500);
    }
}

TEST(SkillMovesShotTest, APositionShotFiresAtEveryStencilCellEvenEmptyOnes)
{
    SkillMoveRig m(S::TYPE_SHOOT_POSITIONS);
    // Bit i stands for cell i, so bits 3 to 5 select depth 1. The robo at depth 0 lies outside the
    // stencil and must stay unhurt, although it stands in front.
    armed(m).skill.position = 0b000111000; // the middle line
    m.placeUser(0, 1);
    RoboSprite* target = m.place(false, 1, 0);
    m.place(false, 1, 2);
    m.place(false, 0, 1);
    m.use(target->getSection());
    const std::vector<int32_t> f = flights(m);
    ASSERT_EQ(f.size(), 3u) << "the empty middle cell gets its shell too";
    // Three shells but two hits: the shell at cell 4 finds nobody.
    EXPECT_EQ(m.hitCells(), (std::vector<int32_t>{3, 5}));
    EXPECT_NEAR(m.leftAt, 600 + *std::max_element(f.begin(), f.end()) + 200, CHAIN);
}

// The order after the first shot is random, so the test fixes only the target as first, the 50 ms
// between launches, and that the three hits fall on three different cells.
TEST(SkillMovesShotTest, ARandomVolleyShootsTheTargetThenOthers)
{
    SkillMoveRig m(S::TYPE_SHOOT_RANDOM);
    armed(m).skill.typeParam = std::vector<int32_t>{S::SEARCH_TYPE_RANDOM, 3};
    m.placeUser(0, 1);
    RoboSprite* target = m.place(false, 0, 1);
    for (auto [ix, iy] : {std::pair{0, 0}, {0, 2}, {1, 0}, {1, 1}, {2, 2}})
        m.place(false, ix, iy);
    m.use(target->getSection());
    expectTimes(launches(m), {600, 650, 700});
    ASSERT_EQ(m.hits.size(), 3u);
    EXPECT_EQ(m.hits[0].cell, 1);
    const std::vector<int32_t> cells = m.hitCells();
    EXPECT_EQ(std::set<int32_t>(cells.begin(), cells.end()).size(), 3u);
    expectLeft(m, R::STATE_WALKHOMING, 500);
}

TEST(SkillMovesShotTest, AVolleyWithUseAllCyclesItsCellsAndSpreadsItsShells)
{
    SkillMoveRig m(S::TYPE_SHOOT_RANDOM);
    // Five shots and a last parameter of 1, which makes the volley go through its cells again when
    // there are more shots than cells.
    armed(m).skill.typeParam = std::vector<int32_t>{S::SEARCH_TYPE_SECTION_RANDOM, 5, 1};
    m.skill.extent = S::EXTENT_COLUMN;
    m.skill.abilities = std::vector<std::shared_ptr<AbilityDef>>{
        strelltest::skillAbility(0, 0, S::ABILITY_ATTACK_SPEED, 5, 100, -1, 0)};
    m.placeUser(0, 1);
    RoboSprite* target = m.place(false, 0, 1);
    RoboSprite* rear = m.place(false, 2, 1);
    m.use(target->getSection());
    const std::vector<int32_t> f = flights(m);
    const std::vector<int32_t> launched = launches(m);
    ASSERT_EQ(f.size(), 5u);
    // One sound for the whole volley, not one per marker.
    EXPECT_EQ(m.timesOf("sound lockon 0.3").size(), 1u);
    // A marker on each entry, set before the first shot, which explodes 100 ms before its shell
    // lands.
    for (size_t i = 0; i < 5; ++i) {
        // Markers are numbered from 1, so shot i belongs to marker i + 1.
        const std::string marker = "lockon " + std::to_string(i + 1);
        const std::vector<int32_t> set = m.timesOf(marker + " at");
        const std::vector<int32_t> exploded = m.timesOf(marker + " exp");
        ASSERT_EQ(set.size(), 1u) << marker;
        ASSERT_EQ(exploded.size(), 1u) << marker;
        EXPECT_NEAR(set[0], 600 - 400, CHAIN);
        EXPECT_NEAR(exploded[0], launched[i] + f[i] - 100, CHAIN) << marker;
    }
    // The lane's three cells shuffled, then the first two again: a robo is hit once or twice,
    // each time in full, and given the abilities once.
    int32_t targetHits = 0, rearHits = 0;
    // Two of the lane's three cells get a second shell, and the shuffle decides which. Shells at
    // the empty middle cell hit nobody, so the number of hits varies and only a lower bound is
    // checked.
    for (const auto& hit : m.hits) {
        EXPECT_EQ(hit.damage, 100);
        (hit.cell == 1 ? targetHits : rearHits) += 1;
    }
    EXPECT_EQ(targetHits + rearHits, int32_t(m.hits.size()));
    EXPECT_GE(targetHits + rearHits, 2);
    EXPECT_EQ(target->model->modifier.size(), 1u);
    EXPECT_EQ(rear->model->modifier.size(), 1u);
}

// The light shake comes once with the first launch however many shells follow, while the strong
// one comes with each landing.
TEST(SkillMovesShotTest, ShotsShakeTheFieldOnceAtTheLaunchAndAtEveryLanding)
{
    struct Case {
        int32_t type;
        std::vector<int32_t> typeParam;
        size_t shells;
    };
    const Case cases[] = {
        {S::TYPE_SHOOT_EACH_FRONT, {S::TYPE_EACH_FRONT}, 3},
        {S::TYPE_SHOOT_RANDOM, {S::SEARCH_TYPE_RANDOM, 3}, 3},
        {S::TYPE_SHOOT_RANDOM, {S::SEARCH_TYPE_SECTION_RANDOM, 4, 1}, 4},
    };
    for (const Case& c : cases) {
        SkillMoveRig m(c.type);
        armed(m).skill.typeParam = c.typeParam;
        m.placeUser(0, 1);
        RoboSprite* target = m.place(false, 0, 1);
        m.place(false, 0, 0);
        m.place(false, 1, 2);
        m.use(target->getSection());
        SCOPED_TRACE(c.type);
        const std::vector<int32_t> launched = launches(m);
        const std::vector<int32_t> f = flights(m);
        ASSERT_EQ(f.size(), c.shells);
        const std::vector<int32_t> light = m.timesOf("shake 100 3");
        ASSERT_EQ(light.size(), 1u);
        EXPECT_NEAR(light[0], launched[0], CHAIN);
        std::vector<int32_t> landings;
        for (size_t i = 0; i < f.size(); ++i)
            landings.push_back(launched[i] + f[i]);
        // A later shell with a shorter way can land first, so the landings are sorted to match the
        // order of the recorded shakes.
        std::sort(landings.begin(), landings.end());
        expectTimes(m.timesOf("shake 200 5"), landings);
    }
}

// The target takes the first shot, so with a count of one nothing is left for the other cells and
// the robo behind is not hit.
TEST(SkillMovesShotTest, AVolleyOfTheTargetAndCellsWithOneShotFiresOnlyAtTheTarget)
{
    SkillMoveRig m(S::TYPE_SHOOT_RANDOM);
    armed(m).skill.typeParam = std::vector<int32_t>{S::SEARCH_TYPE_TARGET_AND_SECTION_RANDOM, 1};
    m.placeUser(0, 1);
    RoboSprite* target = m.place(false, 0, 1);
    m.place(false, 1, 1);
    m.use(target->getSection());
    EXPECT_EQ(m.hitCells(), std::vector<int32_t>{1});
}

// Without a type parameter there is no search type or count, so the move gives up: the user dashes
// home and a report is left behind.
TEST(SkillMovesShotTest, AVolleyWithoutParametersSendsTheRoboHome)
{
    SkillMoveRig m(S::TYPE_SHOOT_RANDOM);
    armed(m);
    m.placeUser(0, 1);
    RoboSprite* target = m.place(false, 0, 1);
    m.use(target->getSection());
    EXPECT_EQ(m.leftFor, R::STATE_DASHHOMING);
    EXPECT_FALSE(m.rig.reports.empty());
}

// Two courses of one move. Normally the ability reaches the target and the user leaves without
// delay; with the rule flag set and the target dead before the shell arrives, the user leaves with
// a delay of 500 ms.
TEST(SkillMovesShotTest, TheVolleyWithAbilitiesGivesItsLaterPhaseOnTheTarget)
{
    for (bool flagAndMiss : {false, true}) {
        SkillMoveRig m(S::TYPE_SHOOT_RANDOM_AND_ABILITY);
        armed(m).skill.typeParam = std::vector<int32_t>{S::SEARCH_TYPE_RANDOM, 1};
        // Around the cell (target 2), so that only the later phase gives it.
        m.skill.abilities = std::vector<std::shared_ptr<AbilityDef>>{
            strelltest::skillAbility(2, 0, S::ABILITY_ATTACK_SPEED, 5, 100, -1, 1)};
        m.userDef.buffDuration = 400;
        m.rig.setRuleFlag(3, flagAndMiss);
        m.placeUser(0, 1);
        RoboSprite* target = m.place(false, 0, 1);
        if (flagAndMiss) {
            ASSERT_TRUE(m.startMove(target->getSection()));
            // Must follow startMove, so that the target was still alive when the move was ordered.
            target->model->hp = 0;
            ASSERT_TRUE(m.rig.runUntilState(*m.user, R::STATE_WALKHOMING, 5000, 1));
            // The state time is the moment at which the walk begins, so its distance from now is
            // the delay.
            EXPECT_EQ(int32_t(m.user->stateTime - m.rig.now()), 500);
            continue;
        }
        m.use(target->getSection());
        EXPECT_EQ(target->model->modifier.size(), 1u);
        expectLeft(m, R::STATE_WALKHOMING, 0);
    }
}

} // namespace
