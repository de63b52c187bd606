/*
 * Runs the slashing moves on a small field and checks when and where they strike, for how much,
 * which abilities they give and how the user leaves. The expected times come from the geometry: a
 * test works out the spot the user runs to, lets arrival() turn the distance into milliseconds,
 * and adds the fixed waits and the offsets it set in the definition. Cells are numbered depth * 3
 * + lane. Abilities carry a phase, and the modifiers on a robo show which phases were given.
 * Definitions are filled in before the robos are placed.
 */
#include "support/SkillMoveRig.h"

#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/skill/SkillMoves.h"
#include "tav/data/compati/AbilityDef.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace tav;
using strelltest::CHAIN;
using strelltest::SkillMoveRig;
using strelltest::expectLeft;
using strelltest::expectTimes;

namespace {

using S = SkillDef;
using R = RoboSprite;

// Time in milliseconds for a straight run at a speed in pixels per second, cut to a whole number:
// 380 px at 760 px/s take 500. A detour has to be added up from its parts.
int32_t arrival(FieldPoint from, FieldPoint to, double speed)
{
    return int32_t(std::hypot(to.x - from.x, to.y - from.y) / speed * 1000);
}

FieldPoint centre(const RoboSprite& robo)
{
    return {robo.centerX(), robo.centerY()};
}

// An ability that changes nothing the tests look at but the receiver's list of modifiers.
// Given around each struck cell (target 2), so that its phase counts.
std::shared_ptr<AbilityDef> phaseAbility(int32_t phase, int32_t target = 2, int32_t id = S::ABILITY_ATTACK_SPEED)
{
    return strelltest::skillAbility(target, 0, id, 5, 100, -1, phase);
}

TEST(SkillMovesSlashTest, TheBasicSlashStrikesBesideItsTargetAtItsTime)
{
    SkillMoveRig m(S::TYPE_SLASH);
    m.userDef.slashBeginOffset = 150;
    RoboSprite* user = m.placeUser(0, 1);
    RoboSprite* enemy = m.place(false, 0, 1);
    // Ground robo, nobody ahead: straight to the spot beside the target at 760 px/s.
    const FieldPoint spot{enemy->centerX() - 20 + 0.8 * user->width, enemy->centerY() + 1};
    const int32_t a = arrival(centre(*user), spot, 760);
    const int32_t b = 150;
    m.use(enemy->getSection());
    // The run starts after 200 ms, and the strike falls 150 ms after the begin offset is over.
    // With a run of 500 the sum is 200 + 350 + 150 + 150 = 850. The max() keeps a run shorter than
    // the offset from shortening the rest.
    expectTimes(m.hitTimes(), {200 + std::max(a - b, 0) + b + 150});
    EXPECT_EQ(m.hitCells(), std::vector<int32_t>{1});
    EXPECT_EQ(m.hits[0].damage, 100);
    expectLeft(m, R::STATE_JUMPHOMING, 500);
    // The user changes state at the moment of the hit; the 500 ms are spent waiting in the new
    // state.
    EXPECT_NEAR(m.leftAt, m.hits[0].time, 1);
    EXPECT_TRUE(m.user->jumpAfterSlash);
}

// The user stands at depth 1 with a robo of its own ahead, so the straight path is blocked. The
// test compares the closest approach to the detour's first node, which is why the exact time of
// passing does not matter.
TEST(SkillMovesSlashTest, TheBasicSlashRoundsAFrontRoboOfItsOwnGrid)
{
    SkillMoveRig m(S::TYPE_SLASH);
    RoboSprite* user = m.placeUser(1, 1);
    m.place(true, 0, 1);
    RoboSprite* enemy = m.place(false, 0, 1);
    const FieldPoint detour{m.rig.cell(true, 0, 1).x, user->centerY() - 10};
    m.use(enemy->getSection());
    EXPECT_LT(m.closestTo(detour), 3) << "the first node is at the left edge of the front robo's cell";
    EXPECT_EQ(m.hits.size(), 1u);
}

TEST(SkillMovesSlashTest, ABasicSlashWhoseTargetDiedStrikesNothingAndRefunds)
{
    SkillMoveRig m(S::TYPE_SLASH);
    m.placeUser(0, 1);
    RoboSprite* enemy = m.place(false, 0, 1);
    ASSERT_TRUE(m.startMove(enemy->getSection()));
    // Kills the target after the move has begun but before the strike, so that the move must
    // notice the death on its way.
    m.rig.run(250, 1);
    enemy->model->hp = 0;
    ASSERT_TRUE(m.rig.runUntilState(*m.user, R::STATE_JUMPHOMING, 3000, 1));
    // The move ends in the usual jump home, but with no target hit, and the gauge gets points
    // back.
    EXPECT_EQ(m.user->skillTargetHit, 0);
    EXPECT_DOUBLE_EQ(m.user->model->sp, 990);
}

// The front is cut at node a and the robo at depth 2 follows 150 ms later, although the cell
// between them is empty.
TEST(SkillMovesSlashTest, PenetrationCutsTheFrontAndThenTheRestOfTheLane)
{
    SkillMoveRig m(S::TYPE_SLASH_PENETRATION);
    m.skill.abilities = std::vector<std::shared_ptr<AbilityDef>>{phaseAbility(2)};
    RoboSprite* user = m.placeUser(0, 1);
    RoboSprite* front = m.place(false, 0, 1);
    RoboSprite* rear = m.place(false, 2, 1);
    const SectionSprite& cell = m.rig.cell(false, 0, 1);
    const FieldPoint node1{cell.x + cell.width / 2 + user->width, cell.y + 60};
    // Node a lies 4 px on at 18 px/s.
    const int32_t a = arrival(centre(*user), node1, 800) + 222;
    m.use(front->getSection());
    expectTimes(m.hitTimes(), {a, a + 150});
    EXPECT_EQ(m.hitCells(), (std::vector<int32_t>{1, 7}));
    EXPECT_EQ(m.hits[0].damage, m.hits[1].damage) << "one power fixed at the start";
    // Both cells were damaged: the abilities of phase 2.
    EXPECT_EQ(front->model->modifier.size(), 1u);
    EXPECT_EQ(rear->model->modifier.size(), 1u);
    expectLeft(m, R::STATE_JUMPHOMING, 100);
}

TEST(SkillMovesSlashTest, TheLineSlashStrikesEachRoboOfTheLineNTimesAtItsInterval)
{
    SkillMoveRig m(S::TYPE_SLASH_WIDE);
    // Three strikes, 100 ms apart.
    m.skill.typeParam = std::vector<int32_t>{3, 100};
    m.userDef.slashDuration = 300;
    m.placeUser(0, 1);
    RoboSprite* target = m.place(false, 0, 0);
    m.place(false, 0, 1);
    m.place(false, 0, 2);
    m.use(target->getSection());
    ASSERT_EQ(m.hits.size(), 9u);
    EXPECT_EQ(m.hitCells(), (std::vector<int32_t>{0, 0, 0, 1, 1, 1, 2, 2, 2}));
    // Hits come in blocks of three per robo, so robo * 3 is the first strike on a robo and the
    // gaps within a block are 100 and 200.
    for (size_t robo = 0; robo < 3; ++robo) {
        EXPECT_NEAR(m.hits[robo * 3 + 1].time - m.hits[robo * 3].time, 100, 1);
        EXPECT_NEAR(m.hits[robo * 3 + 2].time - m.hits[robo * 3].time, 200, 1);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(m.hits[robo * 3 + i].damage, 100) << "full power at every strike";
    }
    // The next slash comes 200 + slash duration after the strikes are laid out, plus its jump.
    EXPECT_GT(m.hits[3].time - m.hits[0].time, 500);
    // No phase-1 abilities: the jump home 400 + slash duration after the last strikes were laid
    // out, which all land before it.
    EXPECT_EQ(m.leftFor, R::STATE_JUMPHOMING);
    // Hit 6 is the first strike on the third robo. The user leaves 400 + 300 = 700 later, well
    // after that robo's last strike at 200.
    EXPECT_NEAR(m.leftAt - m.hits[6].time, 700, CHAIN);
}

TEST(SkillMovesSlashTest, AFlyingLineSlashStrikesOnlyItsTargetAndReturns)
{
    SkillMoveRig m(S::TYPE_SLASH_WIDE);
    m.skill.typeParam = std::vector<int32_t>{3, 100};
    // The flying type of the user is what ends the move after the first robo; the neighbour in the
    // next lane would be struck by a ground robo.
    m.userDef.type = RoboDef::TYPE_AIR;
    m.placeUser(0, 1);
    RoboSprite* target = m.place(false, 0, 0);
    m.place(false, 0, 1);
    m.use(target->getSection());
    EXPECT_EQ(m.hitCells(), std::vector<int32_t>{0});
    EXPECT_EQ(m.leftFor, R::STATE_JUMPHOMING);
}

TEST(SkillMovesSlashTest, ALongBeginOffsetLeavesTheLaneSlashNoSlide)
{
    SkillMoveRig m(S::TYPE_SLASH_TARGETABLE_ABILITY_MOVE);
    // An offset of 900 exceeds the 800 the move allows before its strike, so the difference is
    // negative and no wait is added to the arrival.
    m.userDef.slashBeginOffset = 900;
    m.placeUser(0, 1);
    RoboSprite* target = m.place(false, 0, 1);
    const SectionSprite& front = m.rig.cell(false, 0, 1);
    const FieldPoint stand{front.x + front.width + m.user->width / 2, front.y + front.height / 2 + 1};
    const int32_t t = arrival(centre(*m.user), stand, 760);
    m.use(target->getSection());
    // Done with the run 100 ms early, it strikes at the computed arrival.
    expectTimes(m.hitTimes(), {t});
}

// The line slash goes on towards higher lanes only. From lane 2 there is none left, so the robo in
// lane 1 is not struck.
TEST(SkillMovesSlashTest, ALineSlashOnTheLastLaneHasNoFurtherTargets)
{
    SkillMoveRig m(S::TYPE_SLASH_WIDE);
    m.placeUser(0, 1);
    RoboSprite* target = m.place(false, 0, 2);
    m.place(false, 0, 1);
    m.use(target->getSection());
    EXPECT_EQ(m.hitCells(), std::vector<int32_t>{2});
}

TEST(SkillMovesSlashTest, EntangleStrikesItsExtentAtOnce)
{
    SkillMoveRig m(S::TYPE_SLASH_ENTANGLE);
    m.skill.extent = S::EXTENT_JUST_BACK;
    m.userDef.slashDuration = 250;
    m.placeUser(0, 1);
    RoboSprite* target = m.place(false, 0, 1);
    m.place(false, 1, 1);
    m.place(false, 0, 2);
    m.use(target->getSection());
    // The extent takes the target and the robo directly behind it, cells 1 and 4. The robo beside
    // the target stays unhurt.
    EXPECT_EQ(m.hitCells(), (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(m.hits[0].time, m.hits[1].time);
    const std::vector<int32_t> fight = m.timesOf("anime fight_start");
    ASSERT_FALSE(fight.empty());
    // The strike falls 400 ms after the fighting pose starts: the slash duration of 250 plus 150.
    EXPECT_NEAR(m.hits[0].time - fight[0], 250 + 150, CHAIN);
    expectLeft(m, R::STATE_JUMPHOMING, 500);
}

TEST(SkillMovesSlashTest, TheAbilitySlashPosesAtHomeAndGivesAroundItself)
{
    SkillMoveRig m(S::TYPE_SLASH_ABILITY);
    // Phase -1 is not tied to a number of hits; it is given with the pose after the return home.
    m.skill.abilities = std::vector<std::shared_ptr<AbilityDef>>{phaseAbility(-1)};
    m.userDef.extraDelay = 100;
    m.userDef.extraDuration = 400;
    m.placeUser(0, 1);
    RoboSprite* target = m.place(false, 0, 1);
    m.use(target->getSection());
    ASSERT_EQ(m.hits.size(), 1u);
    EXPECT_TRUE(target->model->modifier.empty()) << "no abilities at the strike";
    EXPECT_EQ(m.user->model->modifier.size(), 1u) << "the pose gives them on its own cell";
    EXPECT_EQ(m.leftFor, R::STATE_WALKHOMING);
    EXPECT_FALSE(m.timesOf("anime land_start").empty());
    // 500 ms after the strike the hop, on landing 200 ms, then 600 + extra delay to the abilities
    // and the extra duration to the end.
    EXPECT_GT(m.leftAt - m.hits[0].time, 500 + 200 + 700 + 400 - 1);
}

// Each of the three passes deals a whole-number third, 33 of 100, so the sum is 99. Passes are
// counted from 0, which makes phase 3 the one after the last pass.
TEST(SkillMovesSlashTest, TheTargetableAbilitySlashSharesItsPowerOverItsPasses)
{
    for (bool finalPhase : {false, true}) {
        SkillMoveRig m(S::TYPE_SLASH_TARGETABLE_ABILITY);
        m.skill.typeParam = std::vector<int32_t>{3};
        m.skill.abilities = std::vector<std::shared_ptr<AbilityDef>>{phaseAbility(1)};
        if (finalPhase)
            m.skill.abilities->push_back(phaseAbility(3, 2, S::ABILITY_POWERUP));
        m.userDef.extraDuration = 300;
        m.placeUser(0, 1);
        RoboSprite* target = m.place(false, 0, 1);
        m.use(target->getSection());
        ASSERT_EQ(m.hits.size(), 3u);
        for (const auto& hit : m.hits)
            EXPECT_EQ(hit.damage, 33) << "int(0.33 x 100)";
        EXPECT_NEAR(m.hits[1].time - m.hits[0].time, 200, 1);
        EXPECT_NEAR(m.hits[2].time - m.hits[1].time, 200, 1);
        // Pass 1 gave its phase-1 ability; the pose of phase 3 only when the skill has one.
        EXPECT_EQ(target->model->modifier.size(), finalPhase ? 2u : 1u);
        // The final phase sends the user home to pose, so it walks the rest; without that phase it
        // jumps home straight from the target.
        EXPECT_EQ(m.leftFor, finalPhase ? R::STATE_WALKHOMING : R::STATE_JUMPHOMING);
        if (!finalPhase) {
            EXPECT_EQ(m.leftDelay, 300);
        }
    }
}

TEST(SkillMovesSlashTest, TheSlashShootStrikesFromItsCell)
{
    SkillMoveRig m(S::TYPE_SLASH_SHOOT);
    m.skill.muzzle = "blade";
    m.skill.impact = "cut";
    m.userDef.slashBeginOffset = 200;
    m.userDef.slashDuration = 300;
    m.userDef.extraDuration = 450;
    m.placeUser(0, 1);
    RoboSprite* target = m.place(false, 0, 1);
    const FieldPoint home = centre(*m.user);
    m.use(target->getSection());
    // The strike comes at 1100 from the user's own cell, so no running time enters the sum.
    expectTimes(m.hitTimes(), {800 + 300});
    EXPECT_LT(m.closestTo(home), 1);
    EXPECT_FALSE(m.timesOf("muzzle blade 2").empty());
    EXPECT_FALSE(m.timesOf("effect exp_cut").empty());
    expectLeft(m, R::STATE_WALKHOMING, 450);
}

// ---- variants ----

TEST(SkillMovesSlashTest, StealthThreeHitsOfAThirdHalfASecondApart)
{
    SkillMoveRig m(S::TYPE_SLASH_STEALTH);
    m.skill.typeParam = std::vector<int32_t>{3};
    m.skill.knockbackType = S::KNOCKBACK_REAR;
    m.skill.abilities = std::vector<std::shared_ptr<AbilityDef>>{phaseAbility(0)};
    // Long enough for the three hits, the last of which falls 1000 ms after the first.
    m.userDef.slashDuration = 1500;
    m.placeUser(0, 1);
    RoboSprite* target = m.place(false, 0, 1);
    m.use(target->getSection());
    ASSERT_EQ(m.hits.size(), 3u);
    for (const auto& hit : m.hits)
        EXPECT_EQ(hit.damage, 33);
    EXPECT_NEAR(m.hits[1].time - m.hits[0].time, 500, 1);
    EXPECT_NEAR(m.hits[2].time - m.hits[0].time, 1000, 1);
    EXPECT_EQ(target->model->modifier.size(), 1u) << "only the last hit gives the abilities";
    // The target began at depth 0, so a single step back puts it at depth 1. A knockback at each
    // hit would have moved it further.
    EXPECT_EQ(&target->getSection(), &m.rig.cell(false, 1, 1)) << "and only the last knocks back";
    EXPECT_FALSE(m.timesOf("sound arrow 0.3").empty());
    // From behind: it goes home by its own way and walks the rest.
    EXPECT_NE(m.leftFor, R::STATE_JUMPHOMING);
}

// Without a type parameter the count falls back to one and the damage is not divided.
TEST(SkillMovesSlashTest, AStealthStrikeWithoutParametersHitsOnceInFull)
{
    SkillMoveRig m(S::TYPE_SLASH_STEALTH);
    m.placeUser(0, 1);
    RoboSprite* target = m.place(false, 0, 1);
    m.use(target->getSection());
    ASSERT_EQ(m.hits.size(), 1u);
    EXPECT_EQ(m.hits[0].damage, 100);
}

TEST(SkillMovesSlashTest, AFrontStealthMoveLosesTheHitsAfterItsSlashDuration)
{
    SkillMoveRig m(S::TYPE_SLASH_STEALTH);
    // Four hits at 500 ms intervals from the front position. The power is shared by four even
    // though the last hit does not land, so the lost quarter is not made up for.
    m.skill.typeParam = std::vector<int32_t>{4, 500, S::TYPE_POSITION_FRONT};
    m.userDef.slashDuration = 1000;
    m.placeUser(0, 1);
    RoboSprite* target = m.place(false, 0, 1);
    m.use(target->getSection(), 2000);
    ASSERT_EQ(m.hits.size(), 3u) << "the hits at 0, 500 and 1000 land, the one at 1500 is lost";
    EXPECT_EQ(m.hits[0].damage, 25);
    EXPECT_EQ(m.leftFor, R::STATE_JUMPHOMING);
    // The move ends exactly when the third hit is due, and that hit still counts.
    EXPECT_NEAR(m.leftAt - m.hits[0].time, 1000, 1);
}

// The user stands before the front cell even though its target is at depth 1, and the column
// extent strikes the robo in front of the target as well.
TEST(SkillMovesSlashTest, TheLaneSlashStandsBeforeTheLaneAndStrikesItsExtent)
{
    SkillMoveRig m(S::TYPE_SLASH_TARGETABLE_ABILITY_MOVE);
    m.skill.extent = S::EXTENT_COLUMN;
    m.userDef.slashBeginOffset = 400;
    m.userDef.slashDuration = 300;
    m.placeUser(0, 1);
    m.place(false, 0, 1);
    RoboSprite* target = m.place(false, 1, 1);
    m.place(false, 2, 1);
    const SectionSprite& front = m.rig.cell(false, 0, 1);
    // On the side of the cell that faces the player's grid, to the right.
    const FieldPoint stand{front.x + front.width + m.user->width / 2, front.y + front.height / 2 + 1};
    // The arrival is reckoned from the user's centre at its home cell, so it must be taken before
    // the move displaces the user.
    const int32_t t = arrival(centre(*m.user), stand, 760);
    m.use(target->getSection());
    // All at once, B = 800 - 400 after the arrival.
    expectTimes(m.hitTimes(), {t + 400, t + 400, t + 400});
    // Hits of one moment are listed in cell order.
    EXPECT_EQ(m.hitCells(), (std::vector<int32_t>{1, 4, 7}));
    EXPECT_LT(m.closestTo(stand), 2);
    expectLeft(m, R::STATE_JUMPHOMING, 300);
}

TEST(SkillMovesSlashTest, TheSlantDivesAlongTheDiagonalThroughItsTarget)
{
    struct Case {
        int32_t diagonal; // typeParam[0]
        std::vector<int32_t> struck;
    };
    // Robos on every enemy cell; the target at (1, 1), the centre. Hits of one moment are listed in
    // cell order.
    const Case cases[] = {{0, {2, 4, 6}}, {1, {0, 4, 8}}};
    // Diagonal 0 runs through (0, 2), (1, 1) and (2, 0), cells 2, 4 and 6; diagonal 1 through (0,
    // 0), (1, 1) and (2, 2), cells 0, 4 and 8.
    for (const Case& c : cases) {
        SkillMoveRig m(S::TYPE_SLASH_SLANT);
        m.skill.typeParam = std::vector<int32_t>{c.diagonal};
        m.placeUser(0, 1);
        for (int32_t ix = 0; ix < 3; ++ix)
            for (int32_t iy = 0; iy < 3; ++iy)
                m.place(false, ix, iy);
        m.use(1, 1);
        std::vector<int32_t> cells = m.hitCells();
        EXPECT_EQ(cells, c.struck) << c.diagonal;
        EXPECT_EQ(m.leftFor, R::STATE_WALKHOMING);
        EXPECT_FALSE(m.timesOf("cue Angle 0").empty());
        // Its own cell shows no target curve from the leap until just before it lands.
        const std::string home = "cell " + strelltest::RecordingFieldView::nameOf(m.user->getSection());
        expectTimes(m.timesOf(home + " cue TargetMarkerDisabled"), {0});
        // The marker must come back on, as it was switched off at the start: the cue is due 100 ms
        // before the user leaves the move.
        expectTimes(m.timesOf(home + " cue TargetMarkerEnabled"), {m.leftAt - 100});
    }
}

TEST(SkillMovesSlashTest, ThePullBringsTheLaneForwardAndStrikesFromItsFront)
{
    SkillMoveRig m(S::TYPE_SLASH_ATTRACT);
    m.skill.extent = S::EXTENT_JUST_BACK;
    m.placeUser(0, 1);
    RoboSprite* target = m.place(false, 1, 1);
    RoboSprite* behind = m.place(false, 2, 1);
    m.use(target->getSection());
    // Compares addresses, since getSection() gives the grid's own cell. The pair moves up by one
    // depth and keeps its order.
    EXPECT_EQ(&target->getSection(), &m.rig.cell(false, 0, 1));
    EXPECT_EQ(&behind->getSection(), &m.rig.cell(false, 1, 1));
    // Struck where they now stand: the front cell and the one behind it.
    ASSERT_EQ(m.hits.size(), 2u);
    EXPECT_EQ(m.hits[0].time, m.hits[1].time);
    EXPECT_EQ(m.leftFor, R::STATE_JUMPHOMING);
}

TEST(SkillMovesSlashTest, AnImmovableRoboStaysInItsCellButIsStruck)
{
    SkillMoveRig m(S::TYPE_SLASH_ATTRACT);
    m.skill.extent = S::EXTENT_COLUMN;
    // Set in the enemy definition before the robo is placed. The pull then skips it, and the
    // strike still reaches it in cell 4.
    m.enemyDef.immovable = true;
    m.placeUser(0, 1);
    RoboSprite* target = m.place(false, 1, 1);
    m.use(target->getSection());
    EXPECT_EQ(&target->getSection(), &m.rig.cell(false, 1, 1));
    EXPECT_EQ(m.hitCells(), std::vector<int32_t>{4});
}

// Both wide slashes pick the follow-up by the robos damaged, not by the cells covered: the line
// has three cells, but its middle one is empty, so phase 2 is due.
TEST(SkillMovesSlashTest, TheWideSlashesFollowUpByTheNumberOfRobosDamaged)
{
    for (int32_t type : {S::TYPE_SLASH_WIDE_SAMETIME, S::TYPE_SLASH_WIDE_DELAY}) {
        SkillMoveRig m(type);
        m.skill.extent = S::EXTENT_LINE;
        // Target 1 gives the ability around the user, so the modifier is looked for on the user
        // and not on the robos struck.
        m.skill.abilities = std::vector<std::shared_ptr<AbilityDef>>{phaseAbility(2, 1)};
        m.placeUser(0, 1);
        RoboSprite* target = m.place(false, 0, 0);
        m.place(false, 0, 2);
        m.use(target->getSection());
        ASSERT_EQ(m.hits.size(), 2u) << type;
        // Two robos damaged: the follow-up of phase 2, which gives the ability around the user.
        EXPECT_EQ(m.user->model->modifier.size(), 1u) << type;
        EXPECT_EQ(m.leftFor, R::STATE_WALKHOMING) << type;
    }
}

TEST(SkillMovesSlashTest, TheDelayedWideSlashCutsOneCellAfterAnother)
{
    SkillMoveRig m(S::TYPE_SLASH_WIDE_DELAY);
    m.skill.extent = S::EXTENT_LINE;
    m.userDef.slashBeginOffset = 300;
    m.placeUser(0, 1);
    RoboSprite* target = m.place(false, 0, 0);
    m.place(false, 0, 1);
    m.place(false, 0, 2);
    const SectionSprite& centreCell = m.rig.cell(false, 0, 1);
    // The user stands before the middle lane although its target is in lane 0, so that the whole
    // line is within reach.
    const FieldPoint stand{centreCell.x + centreCell.width + m.user->width / 2,
                           centreCell.y + centreCell.height / 2 + 1};
    const int32_t t = arrival(centre(*m.user), stand, 760);
    m.use(target->getSection());
    // The cuts begin 800 - 300 after the arrival; each cell 200 ms after the one before.
    ASSERT_EQ(m.hits.size(), 3u);
    // The offset of 300 leaves 800 - 300 = 500 after the arrival, and the first cell is itself cut
    // 200 ms into the series. The next two follow at the same step, in lane order.
    EXPECT_NEAR(m.hits[0].time, t + 500 + 200, CHAIN);
    EXPECT_NEAR(m.hits[1].time - m.hits[0].time, 200, 1);
    EXPECT_NEAR(m.hits[2].time - m.hits[1].time, 200, 1);
    EXPECT_EQ(m.hitCells(), (std::vector<int32_t>{0, 1, 2}));
    // Without abilities there is no follow-up, so the user jumps home from where it stands.
    expectLeft(m, R::STATE_JUMPHOMING, 100);
}

TEST(SkillMovesSlashTest, AWideSlashThatDamagedNothingRunsNoFollowUp)
{
    SkillMoveRig m(S::TYPE_SLASH_WIDE_SAMETIME);
    // Phase -1 needs no particular number of hits, yet it must not be given when nothing at all
    // was damaged.
    m.skill.abilities = std::vector<std::shared_ptr<AbilityDef>>{phaseAbility(-1, 1)};
    m.placeUser(0, 1);
    RoboSprite* target = m.place(false, 0, 1);
    // Another enemy keeps the battle going.
    m.place(false, 2, 2);
    ASSERT_TRUE(m.startMove(target->getSection()));
    // Dies after the order was accepted, so the slash is carried out against an empty line.
    target->model->hp = 0;
    // No hop and pose: straight to the jump home.
    ASSERT_TRUE(m.rig.runUntilState(*m.user, R::STATE_JUMPHOMING, 5000, 1));
    EXPECT_FALSE(m.rig.view.has("anime land_start"));
}

} // namespace
