/*
 * Puts robos on the cells of two grids of nine and checks what a single cell answers about
 * placement, neighbours, reload rate, skill targets, claims and concentration. In rig.cell(player,
 * ix, iy) the first argument picks the grid, ix runs from the front row to the rear and iy is the
 * lane. Definitions are registered by id first, then robos enter cells, then the cell is
 * questioned. Within a test the rig is shared, so a robo placed, a flag set or a skill field
 * written stays in force for the later expectations until the test puts it back.
 */
#include "support/BattleFieldRig.h"

#include "tav/battle/field/SectionSprite.h"
#include "tav/data/compati/AbilityDef.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tav;
using strelltest::BattleFieldRig;
using strelltest::ability;

namespace {

TEST(SectionSpriteTest, PlacementOfSmallAndLargeRobos)
{
    BattleFieldRig rig;
    rig.addRobo(10);
    rig.addRobo(30).size = RoboDef::SIZE_LARGE;
    RoboSprite* large = rig.enter(true, 30, 1, 1);
    ASSERT_TRUE(large);
    // The flag is written straight onto the cell, which holds no robo, so the refusal that follows
    // comes from the ground alone.
    rig.cell(true, 0, 0).destroyed = true;
    EXPECT_FALSE(rig.cell(true, 0, 0).isRoboSizePlaceable(0)); // destroyed ground takes no robo
    EXPECT_FALSE(rig.cell(true, 0, 1).isRoboSizePlaceable(0)); // just ahead of the large robo
    EXPECT_FALSE(rig.cell(true, 2, 1).isRoboSizePlaceable(0)); // just behind it
    EXPECT_TRUE(rig.cell(true, 1, 2).isRoboSizePlaceable(0));
    // The cell that just took size 0 refuses size 2, so the answer depends on the size asked for
    // and not only on the cell.
    EXPECT_FALSE(rig.cell(true, 1, 2).isRoboSizePlaceable(2));
    // Moving by a swap, the large robo does not count itself as a neighbour.
    EXPECT_TRUE(rig.cell(true, 2, 1).isRoboPlaceable(*large));
    // Asked by size alone, the cell cannot know who is moving, so the large robo at (1, 1) counts
    // as a neighbour and blocks what it could itself do by a swap.
    EXPECT_FALSE(rig.cell(true, 2, 1).isRoboSizePlaceable(1));
    // The last argument lets a robo's own cell pass; without it the same cell counts as taken,
    // even by the robo that asks.
    EXPECT_TRUE(rig.cell(true, 1, 1).isRoboPlaceable(*large, true));
    EXPECT_FALSE(rig.cell(true, 1, 1).isRoboPlaceable(*large));
    // Lane 2 was free for this robo, but its standing at (0, 2) changes what the two cells behind
    // it offer a large one.
    RoboSprite* small = rig.enter(true, 10, 0, 2);
    ASSERT_TRUE(small);
    EXPECT_FALSE(rig.cell(true, 1, 2).isRoboPlaceable(*large)); // a robo ahead blocks a large one
    EXPECT_TRUE(rig.cell(true, 1, 2).isRoboPlaceable(*small));
}

// Covers the two ways an occupied cell refuses a newcomer and checks that the grid's robo count
// follows entries and releases exactly.
TEST(SectionSpriteTest, EnteringATakenCellAndReleasing)
{
    BattleFieldRig rig;
    rig.addRobo(10);
    SectionSprite& cell = rig.cell(false, 1, 1);
    EXPECT_TRUE(cell.enterRobo(rig.model(10)));
    // With true as second argument a taken cell answers false; without it the same call throws, so
    // a caller who cannot rule out an occupant has to pass it.
    EXPECT_FALSE(cell.enterRobo(rig.model(10), true));
    EXPECT_THROW(cell.enterRobo(rig.model(10)), std::logic_error);
    // Neither refused entry may have touched the count, which still stands at the one robo that
    // got in.
    EXPECT_EQ(rig.grid(false).getRoboNum(), 1);
    cell.releaseRobo();
    EXPECT_FALSE(cell.isRoboAvailable());
    EXPECT_EQ(rig.grid(false).getRoboNum(), 0);
    // Releasing an empty cell does nothing: the count stays at 0 and does not fall to -1.
    cell.releaseRobo();
    EXPECT_EQ(rig.grid(false).getRoboNum(), 0);
}

TEST(SectionSpriteTest, SwapsMoveRobosButNotClaimsOrConcentration)
{
    BattleFieldRig rig;
    rig.addRobo(10);
    RoboSprite* robo = rig.settle(true, 10, 0, 0);
    SectionSprite& from = rig.cell(true, 0, 0);
    SectionSprite& to = rig.cell(true, 2, 2);
    // The concentration is stored on the cell, not on the robo, which is why it is expected to
    // stay behind when the robo moves.
    from.setConcentrateTarget(&rig.cell(false, 0, 0), 5000);
    from.replaceRobo(to);
    // Both ends of the link have to change together: the cell names its robo and the robo names
    // its cell.
    EXPECT_EQ(to.getRobo(), robo);
    EXPECT_EQ(&robo->getSection(), &to);
    EXPECT_FALSE(from.isRoboAvailable());
    EXPECT_EQ(from.getConcentratedTarget(), &rig.cell(false, 0, 0));
    EXPECT_EQ(to.getConcentratedTarget(), nullptr);
}

TEST(SectionSpriteTest, RobotTestsAndStateMasks)
{
    BattleFieldRig rig;
    rig.addRobo(10);
    SectionSprite& empty = rig.cell(true, 2, 2);
    // An empty cell passes the mask, so a true answer does not prove that a robo is there; callers
    // need isRoboAlive for that.
    EXPECT_TRUE(empty.checkRoboState(0x00B));
    EXPECT_FALSE(empty.isRoboAlive());
    RoboSprite* robo = rig.settle(true, 10, 0, 0);
    SectionSprite& cell = robo->getSection();
    struct Case {
        uint32_t state;
        bool passes;
    };
    const Case cases[] = {{RoboSprite::STATE_SHOOT, true},
                          {RoboSprite::STATE_KNOCKBACK_MOST_REAR, true},
                          {RoboSprite::STATE_IDLE, false},
                          {RoboSprite::STATE_SHOOT_READY, false},
                          {RoboSprite::STATE_DAMAGED, false}};
    for (const Case& c : cases) {
        // Writing the state directly runs no transition, so one robo can serve all the cases in
        // turn.
        robo->state = c.state;
        EXPECT_EQ(cell.checkRoboState(0x00B), c.passes) << c.state;
    }
    // Being a target and being able to act are separate questions: a damaged robo can still be
    // aimed at but cannot act.
    robo->state = RoboSprite::STATE_DAMAGED;
    EXPECT_TRUE(cell.isRoboSkillTargetable());
    EXPECT_FALSE(cell.isRoboActable());
    robo->state = RoboSprite::STATE_KNOCKBACK_LEFT;
    EXPECT_TRUE(cell.isRoboNotSkillTargetable());
    EXPECT_TRUE(cell.isRoboWaitOvercome());
    // Idle was refused by the mask in the table above, so the pass after the kill is owed to the
    // death and not to the state left by the knockback.
    robo->state = RoboSprite::STATE_IDLE;
    rig.kill(*robo);
    EXPECT_TRUE(cell.checkRoboState(0x00B)); // dead
    // A dead robo still occupies its cell, so isRoboAvailable stays true while isRoboAlive turns
    // false.
    EXPECT_TRUE(cell.isRoboAvailable());
    EXPECT_FALSE(cell.isRoboAlive());
}

TEST(SectionSpriteTest, EmptyCellsAlongTheLane)
{
    BattleFieldRig rig;
    rig.addRobo(10);
    rig.enter(true, 10, 1, 0);
    // The search looks past the occupied middle cell and returns the farthest free one, not the
    // nearest.
    EXPECT_EQ(rig.cell(true, 0, 0).getMostEmptyRear(), &rig.cell(true, 2, 0));
    EXPECT_EQ(rig.cell(true, 2, 0).getMostEmptyFront(), &rig.cell(true, 0, 0));
    EXPECT_EQ(rig.cell(true, 1, 0).getMostEmptyFront(), &rig.cell(true, 0, 0));
    rig.enter(true, 10, 2, 0);
    // With nothing free behind it the cell answers itself, although it is occupied, so the result
    // must not be read as a free cell.
    EXPECT_EQ(rig.cell(true, 1, 0).getMostEmptyRear(), &rig.cell(true, 1, 0));
    // A side cell has the same depth in the next lane; a step in depth and lane together makes it
    // a slant cell instead.
    EXPECT_TRUE(rig.cell(true, 1, 1).isSideSection(rig.cell(true, 1, 2)));
    EXPECT_FALSE(rig.cell(true, 1, 1).isSideSection(rig.cell(true, 2, 2)));
    EXPECT_TRUE(rig.cell(true, 1, 1).isSlantSection(rig.cell(true, 2, 2)));
    // The centre is the middle lane at the same depth, here (2, 1), and not the middle of the
    // grid.
    EXPECT_EQ(rig.cell(true, 2, 0).getCenter(), &rig.cell(true, 2, 1));
}

TEST(SectionSpriteTest, ReloadRateClamps)
{
    struct Case {
        int32_t range, attackSpeed;
        // Depth and lane of the opposing cell; with weapon range 0, lane 1 gives a base of 80 at
        // depth 0 and 50 at depth 2.
        int32_t oppIx, oppIy;
        bool ignoreAbility;
        double expected;
    };
    // The attacker stands at the player's (0, 0).
    const Case cases[] = {
        {0, 0, 0, 0, false, 100},  {1, 0, 0, 2, false, 10},    // long range, table 0, counts as 10
        {0, 150, 0, 1, false, 152}, // 80 x 1.9: the attack speed stops at +90
        {0, -150, 0, 0, false, 10}, {0, -50, 2, 1, false, 25}, // 50 x 0.5
        {0, 150, 0, 1, true, 80},   {2, 0, 1, 0, false, 100},
    };
    for (const Case& c : cases) {
        // Modifiers add up on a model, so each case needs a rig of its own or the speeds of
        // earlier cases would leak into it.
        BattleFieldRig rig;
        rig.addWeapon(2, c.range);
        rig.addRobo(10, 1000, 100, 2);
        RoboSprite* robo = rig.settle(true, 10, 0, 0);
        robo->model->addStatusModifier(ability(SkillDef::ABILITY_ATTACK_SPEED, c.attackSpeed));
        // Worked through for -50 against (2, 1): the base 50 is halved to 25. For +150 against (0,
        // 1) the bonus is held at 90, giving 80 x 1.9 = 152, and ignoring abilities leaves the
        // bare 80.
        EXPECT_DOUBLE_EQ(robo->getSection().calcReloadRate(&rig.cell(false, c.oppIx, c.oppIy), -1, c.ignoreAbility),
                         c.expected)
            << c.range << " " << c.attackSpeed << " " << c.oppIx << "," << c.oppIy;
    }
    BattleFieldRig rig;
    // A missing target is answered with 100 before the absence of a robo matters: this cell is
    // empty too, yet only the call with a real target drops to 10.
    EXPECT_DOUBLE_EQ(rig.cell(true, 0, 0).calcReloadRate(nullptr, 0), 100);
    EXPECT_DOUBLE_EQ(rig.cell(true, 2, 2).calcReloadRate(&rig.cell(false, 2, 0), 0), 10); // empty cell
}

// The attacker on the player's (1, 1) and robos on the enemy grid; the skill's target mask and
// extras vary per case.
TEST(SectionSpriteTest, SkillTargetRatesOnTheField)
{
    BattleFieldRig rig;
    // Kept by reference, because writing to this definition later changes the skill of robos that
    // are already on the field.
    SkillDef& skill = rig.addSkill(2);
    rig.addRobo(10, 1000, 0, 1, 2);
    RoboDef& flyer = rig.addRobo(40, 1000, 0, 1, 2);
    flyer.type = RoboDef::TYPE_AIR;
    flyer.size = RoboDef::SIZE_LARGE;
    RoboSprite* attacker = rig.settle(true, 10, 1, 1);
    SectionSprite& own = attacker->getSection();
    rig.settle(false, 10, 0, 0);
    rig.settle(false, 40, 1, 2); // large and flying, alone in its lane
    RoboSprite* rear = rig.settle(false, 10, 2, 0);
    RoboSprite* dead = rig.settle(false, 10, 2, 1);
    rig.kill(*dead);

    struct Case {
        const char* name;
        int32_t target;
        int32_t ix, iy;
        int32_t expected;
    };
    // An answer of -1 means the mask rules the cell out; 0 means the cell is of the wanted side
    // but holds nothing living to hit.
    const Case cases[] = {
        {"living enemy", SkillDef::TARGET_ENEMY, 0, 0, 100},
        {"empty enemy cell", SkillDef::TARGET_ENEMY, 1, 1, 0},
        {"dead robo", SkillDef::TARGET_ENEMY, 2, 1, 0},
        {"empty wanted, occupied", SkillDef::TARGET_ENEMY_EMPTY, 0, 0, -1},
        {"empty wanted", SkillDef::TARGET_ENEMY_EMPTY, 1, 1, 100},
        {"through a dead robo", SkillDef::TARGET_ENEMY_THROUGH, 2, 1, 100},
        {"front blocked", SkillDef::TARGET_ENEMY_FRONT, 2, 0, -1},
        {"front free", SkillDef::TARGET_ENEMY_FRONT, 0, 0, 100},
        {"friend only", SkillDef::TARGET_FRIEND, 0, 0, -1},
        {"air robo", SkillDef::TARGET_ENEMY_AIR, 1, 2, 100},
        {"air wanted, ground robo", SkillDef::TARGET_ENEMY_AIR, 0, 0, -1},
    };
    for (const Case& c : cases) {
        skill.target = c.target;
        EXPECT_EQ(rig.cell(false, c.ix, c.iy).getSkillTargetRate(own), c.expected) << c.name;
    }

    skill.target = SkillDef::TARGET_ENEMY;
    // The flyer is large and airborne at once, so all three rates bear on it, and the -200 takes
    // the result to 0 rather than to the -1 of a forbidden cell.
    skill.rateForLarge = -30;
    skill.rateForAir = 50;
    skill.rateForLargeAndAir = -200;
    EXPECT_EQ(rig.cell(false, 1, 2).getSkillTargetRate(own), 0) << "the three adjustments, each floored at 0";
    // The other two rates may stay set: the cells asked from here on hold robo 10, which is
    // neither large nor flying.
    skill.rateForLargeAndAir = 0;
    // The list is indexed by distance, the depths of both cells added: attacker at 1 and target at
    // 0 give index 1, so 80. Target depth 2 gives 3, past the end, so the last entry 50 holds.
    skill.distanceRates = std::vector<int32_t>{100, 80, 50};
    EXPECT_EQ(rig.cell(false, 0, 0).getSkillTargetRate(own), 80) << "distance 1";
    EXPECT_EQ(rig.cell(false, 2, 0).getSkillTargetRate(own), 50) << "distance 3 takes the last entry";
    skill.distanceRates = std::vector<int32_t>{};
    EXPECT_EQ(rig.cell(false, 0, 0).getSkillTargetRate(own), 100) << "an empty list counts as none";

    // A relative stencil only reaches the attacker's own side, unless it counters.
    skill.target = SkillDef::TARGET_ENEMY | SkillDef::TARGETMASK_POSITION_RELATIVE;
    skill.position = SkillDef::POSITION_CROSS;
    EXPECT_EQ(rig.cell(false, 0, 0).getSkillTargetRate(own), -1);
    attacker->doCounter = true;
    EXPECT_EQ(rig.cell(false, 0, 0).getSkillTargetRate(own), 100);
    attacker->doCounter = false;

    // The rear test stops at destroyed ground: the robo two cells behind is not seen.
    skill.position = 0;
    skill.target = SkillDef::TARGET_ENEMY_REAR;
    // The robo at (2, 0) stands behind this one with only an empty cell between, so (0, 0) is not
    // the rearmost of its lane.
    EXPECT_EQ(rig.cell(false, 0, 0).getSkillTargetRate(own), -1);
    rig.cell(false, 1, 0).destroyed = true;
    EXPECT_EQ(rig.cell(false, 0, 0).getSkillTargetRate(own), 100);
    rig.cell(false, 1, 0).destroyed = false;

    // A condition that holds with a multiplier of 0 rules every cell out.
    skill.target = SkillDef::TARGET_ENEMY;
    skill.condition = SkillDef::CONDITION_BEHIND;
    skill.multOnCondition = 0;
    // The multiplier of 0 has no effect while the condition fails, so the plain rate comes back.
    EXPECT_EQ(rig.cell(false, 0, 0).getSkillTargetRate(own), 100) << "nobody ahead of the attacker";
    // A friend at (0, 1) stands ahead of the attacker in its own lane, which makes the condition
    // hold from here on.
    rig.settle(true, 10, 0, 1);
    EXPECT_EQ(rig.cell(false, 0, 0).getSkillTargetRate(own), -1);
    skill.multOnCondition = 150;
    EXPECT_EQ(rig.cell(false, 0, 0).getSkillTargetRate(own), 150);
    (void)rear;
}

// Walks through the refusals of useSkill, removing each obstacle before the next is set up, so
// that every code is seen for its own cause.
TEST(SectionSpriteTest, UseSkillCodes)
{
    BattleFieldRig rig;
    SkillDef& skill = rig.addSkill(2, SkillDef::TARGET_ENEMY);
    rig.addRobo(10, 1000, 0, 1, 2);
    RoboSprite* user = rig.settle(true, 10, 0, 0);
    SectionSprite& own = user->getSection();
    SectionSprite& enemyCell = rig.cell(false, 0, 0);
    SectionSprite& emptyEnemy = rig.cell(false, 2, 2);
    EXPECT_EQ(rig.cell(true, 2, 2).useSkill(enemyCell), -1);
    // Naming a cell that is no target makes the call look for the best one itself; with no enemy
    // on the field that search fails. An enemy cell named without a robo gives -4 instead.
    EXPECT_EQ(own.useSkill(own), -3) << "no target on either grid";
    EXPECT_EQ(own.useSkill(emptyEnemy), -4);
    rig.settle(false, 10, 0, 0);
    user->setSkillTarget(&enemyCell);
    EXPECT_EQ(own.useSkill(enemyCell), -6);
    // The target set by hand has to go, or its -6 would hide the codes tested after it.
    user->clearSkillTargets();
    skill.sacrificeNum = 1;
    EXPECT_EQ(own.useSkill(enemyCell), -9) << "no hand cards to sacrifice";
    skill.sacrificeNum = 0;
    user->model->addStatusModifier(ability(SkillDef::ABILITY_ATTACKOFF, 0, SkillDef::FLAG_SKILL));
    EXPECT_EQ(own.useSkill(enemyCell), -10) << "sealed";
    user->model->modifier.clear();
    // All obstacles are gone and the only enemy stands at (0, 0), so the search started by passing
    // the own cell must end there.
    EXPECT_EQ(own.useSkill(own), 0) << "the best target is taken";
    EXPECT_EQ(user->state, RoboSprite::STATE_SKILL);
    EXPECT_EQ(user->getSkillTarget(), &enemyCell);
    // The call before put the robo into its skill state, so a second use is refused until it
    // leaves it.
    EXPECT_EQ(own.useSkill(enemyCell), -2);
}

TEST(SectionSpriteTest, SkillPossessionEndsLazilyWhenThePossessorLeavesItsSkill)
{
    BattleFieldRig rig;
    rig.addRobo(10);
    RoboSprite* possessor = rig.settle(true, 10, 0, 0);
    RoboSprite* other = rig.settle(true, 10, 1, 1);
    SectionSprite& claimed = rig.cell(false, 0, 0);
    claimed.beginSkillPossessed(*possessor);
    // The claim counts only while its holder is in the skill state; a claim whose holder has not
    // got there reads as none.
    possessor->state = RoboSprite::STATE_SKILL;
    EXPECT_TRUE(claimed.isSkillPossessed());
    EXPECT_TRUE(claimed.isSkillPossessedOrKeepTargeter(*other));
    possessor->state = RoboSprite::STATE_IDLE;
    // Asking is what drops the stale claim: nobody called endSkillPossessed, so the expired
    // reference checked next depends on this call coming first.
    EXPECT_FALSE(claimed.isSkillPossessed());
    EXPECT_TRUE(claimed.skillPossessor.expired());
    // The claim of a cell's own robo does not count; a robo that cannot be struck keeps targeters off.
    SectionSprite& home = other->getSection();
    home.beginSkillPossessed(*other);
    other->state = RoboSprite::STATE_SKILL;
    EXPECT_FALSE(home.isSkillPossessed());
    EXPECT_TRUE(home.isSkillPossessedOrKeepTargeter(*possessor));
    EXPECT_FALSE(home.isSkillPossessedOrKeepTargeter(*other));
    // Only the holder can end a claim; a call for another robo leaves it standing.
    home.endSkillPossessed(*possessor);
    EXPECT_FALSE(home.skillPossessor.expired());
    home.endSkillPossessed(*other);
    EXPECT_TRUE(home.skillPossessor.expired());
    other->state = RoboSprite::STATE_IDLE;
}

TEST(SectionSpriteTest, AConcentrationEndsWhenItsTargetDiesOrItsTimeRunsOut)
{
    BattleFieldRig rig;
    rig.addRobo(10);
    RoboSprite* shooter = rig.settle(true, 10, 0, 0);
    RoboSprite* other = rig.settle(true, 10, 1, 1);
    RoboSprite* provoker = rig.settle(false, 10, 2, 2);
    RoboSprite* victim = rig.settle(false, 10, 0, 0);
    // The grid spreads the target over every cell and aims every robo that can act at it.
    rig.grid(true).concentrateTarget(victim->getSection(), 60000, false);
    EXPECT_EQ(shooter->getTarget(), &victim->getSection());
    EXPECT_EQ(other->getTarget(), &victim->getSection());
    EXPECT_EQ(rig.cell(true, 2, 2).getConcentratedTarget(), &victim->getSection());
    // Clears the concentration from all nine cells, so that the next part sees only the one it
    // sets itself.
    for (size_t i = 0; i < 9; ++i)
        rig.grid(true).member(i).setConcentrateTarget(nullptr, 0);

    SectionSprite& cell = shooter->getSection();
    cell.setConcentrateTarget(&victim->getSection(), 60000);
    // The added bits 0x100 and 0x2 belong to other cells; they show that ending this concentration
    // removes one bit and does not wipe the masks.
    shooter->concentratedSections = cell.getBit() | 0x100;
    provoker->provokeOpponentSections = cell.getBit() | 0x2;
    rig.kill(*victim);
    // Its end takes the cell's bit from the concentrating robos of its grid and the provokers.
    EXPECT_EQ(cell.getConcentratedTarget(), nullptr);
    EXPECT_EQ(shooter->concentratedSections, 0x100u);
    EXPECT_EQ(provoker->provokeOpponentSections, 0x2u);

    RoboSprite* next = rig.settle(false, 10, 1, 0);
    cell.setConcentrateTarget(&next->getSection(), 100);
    // The provoker at (2, 2) is alive as well, yet the concentrated cell is chosen.
    EXPECT_EQ(shooter->chooseTarget(), &next->getSection());
    // 96 ms fall short of the 100 granted; the 16 after them make 112 and end the concentration,
    // although its target is still alive.
    rig.run(96);
    EXPECT_EQ(cell.getConcentratedTarget(), &next->getSection());
    rig.run(16);
    EXPECT_EQ(cell.getConcentratedTarget(), nullptr);
}

} // namespace
