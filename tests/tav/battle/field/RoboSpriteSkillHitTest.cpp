/*
 * Strikes a victim on a small battle field rig and checks what a skill hit leaves behind in
 * damage, gauge, drain, target list, state and cell. Most tests build a Strike, change the shared
 * skill definition or the victim's model, and then call the hit method directly, so the result can
 * be read without playing a skill through its frames. The knockback tests go through knock(),
 * which sets up a fresh rig per call and returns the victim's state and cell as one comparable
 * value. Definitions have to be in the rig before a robo using them is settled, while later edits
 * to a definition still count at the hit.
 */
#include "support/BattleFieldRig.h"

#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <string>
#include <vector>

using namespace tav;
using strelltest::ability;
using strelltest::BattleFieldRig;

namespace {

// A player robo on (0, 1) whose skill 2 strikes enemies, and a victim entered on the enemy grid.
struct Strike {
    // The skill and both robos are defined before the user is settled, since settling names a robo
    // by its id. The victim is left out so that a test can first change the skill or choose the
    // cell.
    Strike()
    {
        skill = &rig.addSkill(2, SkillDef::TARGET_ENEMY, 1000, 0);
        rig.addRobo(10, 1000, 0, 1, 2);
        rig.addRobo(20, 1000);
        user = rig.settle(true, 10, 0, 1);
    }
    // May be called again with other cells: the robos share definition 20, but each has its own
    // model and so its own hit points.
    RoboSprite* victimAt(int32_t ix, int32_t iy) { return rig.settle(false, 20, ix, iy); }

    // Owns what the two pointers below refer to, so they are borrowed and end with it.
    BattleFieldRig rig;
    SkillDef* skill;
    RoboSprite* user;
};

TEST(RoboSpriteSkillHitTest, EachBonusTermIsFlooredApart)
{
    struct Case {
        int32_t power, powerUp, damageUp, counterRate;
        bool annul, guard;
        int32_t dealt;
    };
    // The first row gives 35 + 3 + 3 = 41, where one floor over the sum would give 42. The second
    // gives 35 - 4 - 4 = 27, where cutting toward zero would give 29. With -150 on a base of 100
    // the term stops at -100, so the damage is 0 and never turns into healing.
    const Case cases[] = {
        {35, 10, 10, 0, false, false, 41},    // 3.5 and 3.5 floored apart, not 7 together
        {35, -10, -10, 0, false, false, 27},  // floored toward minus infinity
        {35, 0, 0, 10, false, false, 38},     // the counter's own term
        {100, -150, 0, 0, false, false, 0},   // a term takes at most the whole base
        {100, 0, -300, 0, false, false, 0},
        {100, 50, 0, 0, true, false, 0},
        {100, 50, 0, 0, false, true, 0},
    };
    for (const Case& c : cases) {
        Strike s;
        s.skill->counterRate = int16_t(c.counterRate);
        RoboSprite* victim = s.victimAt(0, 1);
        // Robo 21 guards because the victim's definition lists its id, not because of where it
        // stands: (2, 2) is in another lane than the victim's (0, 1). The list is filled in after
        // the victim has entered.
        if (c.guard) {
            s.rig.addRobo(21);
            s.rig.settings().roboTable.find(20)->get()->guardRoboId = std::vector<int32_t>{21};
            s.rig.settle(false, 21, 2, 2);
        }
        // The two modifiers sit on opposite sides: power up belongs to the striker's model, damage
        // up to the victim's. Swapping them would test other terms.
        if (c.powerUp)
            s.user->model->addStatusModifier(ability(SkillDef::ABILITY_POWERUP, c.powerUp));
        if (c.damageUp)
            victim->model->addStatusModifier(ability(SkillDef::ABILITY_DAMAGEUP, c.damageUp, SkillDef::FLAG_SKILL));
        if (c.annul)
            victim->model->addStatusModifier(ability(SkillDef::ABILITY_ANNUL, 0, SkillDef::FLAG_SKILL));
        // Set by hand because no counter is played here. Without the flag the counter rate would
        // not add its 3 to the 35.
        s.user->doCounter = c.counterRate != 0;
        const double sp = victim->model->sp;
        EXPECT_EQ(s.user->applyDamageForSkillTarget(&victim->getSection(), c.power), c.dealt) << c.power;
        EXPECT_EQ(victim->model->hp, 1000 - c.dealt);
        // The annul row also ends at 0 damage, so this tells the two causes apart: the cue belongs
        // to the guard alone.
        EXPECT_EQ(s.rig.view.has("cue GuardEffect"), c.guard);
        EXPECT_EQ(victim->model->sp, sp) << "a skill hit gives the victim no gauge";
    }
}

TEST(RoboSpriteSkillHitTest, PowerByTheCellsRateAndAShare)
{
    Strike s;
    RoboSprite* victim = s.victimAt(0, 1);
    s.skill->power = 200;
    SectionSprite& cell = victim->getSection();
    // A power of -1 asks for the skill's own: 200 at rate 100 is 200, and the share of 25 percent
    // makes it 50. The `true` keeps the cell in the target list after the hit.
    EXPECT_EQ(s.user->applyDamageForSkillTarget(&cell, -1, true, 25), 50) << "a quarter of 200 at rate 100";
    EXPECT_EQ(s.user->applyDamageForSkillTarget(&cell, 30, true, 25), 30) << "a given power ignores the share";
    // A cell the skill cannot target counts as rate 100.
    s.skill->target = SkillDef::TARGET_FRIEND;
    // The -1 is an answer, not a percentage. Multiplied in as a rate it would turn 200 into -2,
    // which is why the hit below has to replace it with 100.
    EXPECT_EQ(cell.getSkillTargetRate(s.user->getSection()), -1);
    EXPECT_EQ(s.user->applyDamageForSkillTarget(&cell, -1, true), 200);
}

TEST(RoboSpriteSkillHitTest, HitsCountTheTargetListLetsGoAndTheVictimFlinchesUnlessInItsOwnSkill)
{
    Strike s;
    RoboSprite* victim = s.victimAt(0, 1);
    SectionSprite& empty = s.rig.cell(false, 2, 2);
    s.user->setSkillTarget(&empty);
    s.user->addSkillTarget(&victim->getSection());
    // Starting from -1 makes the miss visible, since a strike on an empty cell raises the count to
    // 0. The difference matters when the skill ends: a count of 0 brings a gauge refund and -1
    // does not.
    s.user->skillTargetHit = -1;
    EXPECT_EQ(s.user->applyDamageForSkillTarget(&empty, 10), 0);
    EXPECT_EQ(s.user->skillTargetHit, 0);
    // Without the third argument the struck cell leaves the list, even when nobody stood there.
    EXPECT_FALSE(s.user->containsSkillTarget(&empty));
    s.user->applyDamageForSkillTarget(&victim->getSection(), 10, true);
    EXPECT_EQ(s.user->skillTargetHit, 1);
    EXPECT_TRUE(s.user->containsSkillTarget(&victim->getSection())) << "kept for the next hit";
    EXPECT_EQ(victim->state, RoboSprite::STATE_DAMAGED);
    // Lets the first flinch pass before the next state is set.
    s.rig.run(500);
    // Written directly instead of through changeState, so the victim counts as being in its skill
    // without one having been ordered or begun.
    victim->state = RoboSprite::STATE_SKILL;
    s.user->applyDamageForSkillTarget(&victim->getSection(), 10);
    EXPECT_EQ(s.user->skillTargetHit, 2);
    EXPECT_EQ(victim->state, RoboSprite::STATE_SKILL);
    // Two hits of 10 from 1000; the strike on the empty cell cost the victim nothing.
    EXPECT_EQ(victim->model->hp, 980);
}

TEST(RoboSpriteSkillHitTest, GaugeDamageAndDrain)
{
    struct Case {
        int32_t drain;
        bool guarded;
        int32_t userHp;  // of 500, after a hit of 100
        int32_t victimHp;
    };
    // Drain is a percentage of the damage dealt: 50 percent of 100 brings the user from 500 to
    // 550, and -50 costs it the same amount. Under a guard the damage is 0, so there is nothing to
    // take a share of and the user stays at 500.
    const Case cases[] = {{50, false, 550, 900}, {-50, false, 450, 900}, {50, true, 500, 1000}};
    for (const Case& c : cases) {
        Strike s;
        s.skill->damageSP = 300;
        s.skill->drainHP = int16_t(c.drain);
        RoboSprite* victim = s.victimAt(0, 1);
        if (c.guarded) {
            s.rig.addRobo(21);
            s.rig.settings().roboTable.find(20)->get()->guardRoboId = std::vector<int32_t>{21};
            s.rig.settle(false, 21, 2, 2);
        }
        // The flat loss of 300 leaves 200. The victim starts armed, to show that losing gauge also
        // takes its readiness away.
        victim->model->sp = 500;
        victim->skillReady = RoboSprite::SKILLREADY_ALREADY;
        // Half full, so that a gain and a loss both have room to show.
        s.user->model->hp = 500;
        s.user->applyDamageForSkillTarget(&victim->getSection(), 100);
        EXPECT_EQ(victim->model->hp, c.victimHp);
        EXPECT_EQ(victim->model->sp, 200) << "the gauge goes, guarded or not";
        EXPECT_EQ(victim->skillReady, RoboSprite::SKILLREADY_NONE);
        EXPECT_EQ(s.user->model->hp, c.userHp) << c.drain;
    }
}

// Where a knocked victim ends up: its state, the state's parameter and its cell.
struct Knocked {
    uint32_t state;
    // For the MOST kinds, the number of cells travelled: 2 from ix 0 to ix 2. The one-cell kinds
    // leave it at 0, moved or not.
    int32_t param;
    int32_t ix, iy;
    // std::set sorts by this and treats two values as equal when neither is less. It therefore
    // compares the same four fields as operator==, or distinct outcomes would merge in the set.
    bool operator<(const Knocked& o) const
    {
        return std::tie(state, param, ix, iy) < std::tie(o.state, o.param, o.ix, o.iy);
    }
    bool operator==(const Knocked& o) const = default;
};

Knocked knock(int32_t kind, int32_t ix, int32_t iy, std::vector<std::pair<int32_t, int32_t>> blockers,
              uint64_t seed = 1, bool destroyRear = false)
{
    // The seed decides the coin of the side knockbacks. A new rig per call keeps one knock from
    // shifting the random numbers or the cells of the next.
    BattleFieldRig rig(seed);
    rig.addSkill(2, SkillDef::TARGET_ENEMY, 1000, 0).knockbackType = int16_t(kind);
    rig.addRobo(10, 1000, 0, 1, 2);
    rig.addRobo(20, 1000);
    RoboSprite* user = rig.settle(true, 10, 0, 1);
    RoboSprite* victim = rig.settle(false, 20, ix, iy);
    for (const auto& [bx, by] : blockers)
        rig.settle(false, 20, bx, by);
    // Rear is the higher ix on the enemy grid, so this needs an ix below 2.
    if (destroyRear)
        rig.cell(false, ix + 1, iy).destroyed = true;
    // No frame runs between the hit and the reading, so state and cell have to be set by the hit
    // itself.
    user->applyDamageForSkillTarget(&victim->getSection(), 10);
    return {victim->state, victim->stateParam, int32_t(victim->getSection().ix), int32_t(victim->getSection().iy)};
}

// The one-cell kinds take their state even when the way is blocked or the grid ends, and the
// victim then keeps its cell. The MOST kinds look for the farthest free cell and may pass over a
// robo: with (1, 1) taken, a victim at (0, 1) still lands on (2, 1). When MOST_REAR or MOST_FRONT
// finds no cell, it falls back to the plain knockback state.
TEST(RoboSpriteSkillHitTest, KnockbackKinds)
{
    using R = RoboSprite;
    struct Case {
        int32_t kind, ix, iy;
        std::vector<std::pair<int32_t, int32_t>> blockers;
        Knocked expected;
    };
    // The enemy grid: its right is the higher lane.
    const std::vector<Case> cases = {
        {SkillDef::KNOCKBACK_REAR, 0, 1, {}, {R::STATE_KNOCKBACK, 0, 1, 1}},
        {SkillDef::KNOCKBACK_REAR, 2, 1, {}, {R::STATE_KNOCKBACK, 0, 2, 1}},
        {SkillDef::KNOCKBACK_REAR, 0, 1, {{1, 1}}, {R::STATE_KNOCKBACK, 0, 0, 1}},
        {SkillDef::KNOCKBACK_FRONT, 1, 1, {}, {R::STATE_KNOCKBACK_FRONT, 0, 0, 1}},
        {SkillDef::KNOCKBACK_FRONT, 0, 1, {}, {R::STATE_KNOCKBACK_FRONT, 0, 0, 1}},
        {SkillDef::KNOCKBACK_RIGHT, 1, 1, {}, {R::STATE_KNOCKBACK_RIGHT, 0, 1, 2}},
        {SkillDef::KNOCKBACK_LEFT, 1, 1, {}, {R::STATE_KNOCKBACK_LEFT, 0, 1, 0}},
        {SkillDef::KNOCKBACK_LEFT, 1, 0, {}, {R::STATE_KNOCKBACK_LEFT, 0, 1, 0}},
        // From an edge lane the side knockback can only go one way, whatever the coin says.
        {SkillDef::KNOCKBACK_SIDE, 1, 0, {}, {R::STATE_KNOCKBACK_RIGHT, 0, 1, 1}},
        {SkillDef::KNOCKBACK_MOST_REAR, 0, 1, {}, {R::STATE_KNOCKBACK_MOST_REAR, 2, 2, 1}},
        {SkillDef::KNOCKBACK_MOST_REAR, 0, 1, {{1, 1}}, {R::STATE_KNOCKBACK_MOST_REAR, 2, 2, 1}},
        {SkillDef::KNOCKBACK_MOST_REAR, 0, 1, {{2, 1}}, {R::STATE_KNOCKBACK_MOST_REAR, 1, 1, 1}},
        {SkillDef::KNOCKBACK_MOST_REAR, 0, 1, {{1, 1}, {2, 1}}, {R::STATE_KNOCKBACK, 0, 0, 1}},
        {SkillDef::KNOCKBACK_MOST_REAR, 2, 1, {}, {R::STATE_KNOCKBACK, 0, 2, 1}},
        {SkillDef::KNOCKBACK_MOST_FRONT, 2, 1, {}, {R::STATE_KNOCKBACK_MOST_FRONT, 2, 0, 1}},
        {SkillDef::KNOCKBACK_MOST_FRONT, 2, 1, {{0, 1}}, {R::STATE_KNOCKBACK_MOST_FRONT, 1, 1, 1}},
        {SkillDef::KNOCKBACK_MOST_FRONT, 0, 1, {}, {R::STATE_KNOCKBACK_FRONT, 0, 0, 1}},
        {SkillDef::KNOCKBACK_MOST_SIDE, 1, 0, {}, {R::STATE_KNOCKBACK_MOST_RIGHT, 2, 1, 2}},
        {SkillDef::KNOCKBACK_MOST_SIDE, 1, 2, {}, {R::STATE_KNOCKBACK_MOST_LEFT, 2, 1, 0}},
        {SkillDef::KNOCKBACK_MOST_SIDE, 1, 0, {{1, 2}}, {R::STATE_KNOCKBACK_MOST_RIGHT, 1, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(knock(c.kind, c.ix, c.iy, c.blockers), c.expected) << c.kind << " from " << c.ix << "," << c.iy;
    // A destroyed cell behind is no way out.
    EXPECT_EQ(knock(SkillDef::KNOCKBACK_REAR, 0, 1, {}, 1, true), (Knocked{R::STATE_KNOCKBACK, 0, 0, 1}));
}

TEST(RoboSpriteSkillHitTest, SideKnockbacksFlipAFairCoinInTheMiddleLane)
{
    using R = RoboSprite;
    struct Case {
        int32_t kind;
        std::vector<std::pair<int32_t, int32_t>> blockers;
        std::set<Knocked> outcomes;
    };
    // From the middle lane there is one lane on either side, so the MOST kind travels 1 cell at
    // most. With both sides taken it keeps its MOST state with 0 cells, unlike MOST_REAR, which
    // falls back to the plain state.
    const std::vector<Case> cases = {
        {SkillDef::KNOCKBACK_SIDE, {}, {{R::STATE_KNOCKBACK_LEFT, 0, 1, 0}, {R::STATE_KNOCKBACK_RIGHT, 0, 1, 2}}},
        // Neither side free: the side tried first names the state, and nobody moves.
        {SkillDef::KNOCKBACK_SIDE, {{1, 0}, {1, 2}}, {{R::STATE_KNOCKBACK_LEFT, 0, 1, 1}, {R::STATE_KNOCKBACK_RIGHT, 0, 1, 1}}},
        {SkillDef::KNOCKBACK_MOST_SIDE, {}, {{R::STATE_KNOCKBACK_MOST_LEFT, 1, 1, 0}, {R::STATE_KNOCKBACK_MOST_RIGHT, 1, 1, 2}}},
        {SkillDef::KNOCKBACK_MOST_SIDE, {{1, 0}, {1, 2}}, {{R::STATE_KNOCKBACK_MOST_LEFT, 0, 1, 1}, {R::STATE_KNOCKBACK_MOST_RIGHT, 0, 1, 1}}},
    };
    for (const Case& c : cases) {
        std::set<Knocked> seen;
        // Both outcomes must turn up and no third. A fair coin would show one face 24 times
        // running about once in 8 million tries, and fixed seeds make the result the same on each
        // run.
        for (uint64_t seed = 1; seed <= 24; ++seed)
            seen.insert(knock(c.kind, 1, 1, c.blockers, seed));
        EXPECT_EQ(seen, c.outcomes) << c.kind << " with " << c.blockers.size() << " blockers";
    }
}

TEST(RoboSpriteSkillHitTest, AnImmovableVictimOrADisabledKnockbackOnlyFlinches)
{
    Strike s;
    s.skill->knockbackType = SkillDef::KNOCKBACK_REAR;
    RoboSprite* victim = s.victimAt(0, 1);
    // The cell behind is free, so the knockback would move the victim to (1, 1) if the last
    // argument did not switch it off for this hit.
    s.user->applyDamageForSkillTarget(&victim->getSection(), 10, true, -1, true);
    EXPECT_EQ(victim->state, RoboSprite::STATE_DAMAGED);
    EXPECT_EQ(&victim->getSection(), &s.rig.cell(false, 0, 1));
    // Time for the first flinch to pass, so that the DAMAGED seen below comes from the second hit.
    s.rig.run(500);
    s.rig.settings().roboTable.find(20)->get()->immovable = true;
    s.user->applyDamageForSkillTarget(&victim->getSection(), 10);
    EXPECT_EQ(victim->state, RoboSprite::STATE_DAMAGED);
}

TEST(RoboSpriteSkillHitTest, TheExplodingSkillSplashesByExtentAndPushesItsTarget)
{
    struct Case {
        int32_t extent;
        std::vector<std::pair<int32_t, int32_t>> struck;   // besides the target at (1, 1)
        std::vector<std::pair<int32_t, int32_t>> spared;
    };
    // A column keeps the lane iy and runs along ix; a line keeps ix and runs across the lanes.
    // Splashed robos lose the full 100, the same as the target.
    const std::vector<Case> cases = {
        {SkillDef::EXTENT_COLUMN, {{0, 1}, {2, 1}}, {{1, 0}, {1, 2}}},
        {SkillDef::EXTENT_LINE, {{1, 0}, {1, 2}}, {{0, 1}, {2, 1}}},
        {SkillDef::EXTENT_ALL, {{0, 1}, {2, 1}, {1, 0}, {1, 2}}, {}},
        {SkillDef::EXTENT_ONE, {}, {{0, 1}, {2, 1}, {1, 0}, {1, 2}}},
    };
    for (const Case& c : cases) {
        Strike s;
        s.skill->extent = int16_t(c.extent);
        s.skill->power = 100;
        RoboSprite* target = s.victimAt(1, 1);
        std::vector<std::pair<std::pair<int32_t, int32_t>, RoboSprite*>> others;
        for (auto at : {std::pair{0, 1}, std::pair{2, 1}, std::pair{1, 0}, std::pair{1, 2}})
            others.push_back({at, s.victimAt(at.first, at.second)});
        // damageForSkillTarget takes no cell and works from the target list, so the target has to
        // be set first.
        s.user->setSkillTarget(&target->getSection());
        s.user->damageForSkillTarget();
        EXPECT_EQ(target->model->hp, 900) << c.extent;
        for (auto& [at, robo] : others) {
            const bool struck = std::find(c.struck.begin(), c.struck.end(), at) != c.struck.end();
            EXPECT_EQ(robo->model->hp, struck ? 900 : 1000) << c.extent << " " << at.first << "," << at.second;
        }
    }
    // With a knockback that leaves the target where it stands, it is pushed into the free cell
    // behind; and it loses gauge by the power on top of the flat loss.
    Strike s;
    // At ix 0 the victim is already in front, so this knockback cannot move it.
    s.skill->knockbackType = SkillDef::KNOCKBACK_FRONT;
    s.skill->damageSP = 50;
    RoboSprite* target = s.victimAt(0, 1);
    target->model->sp = 500;
    s.user->setSkillTarget(&target->getSection());
    s.user->damageForSkillTarget();
    EXPECT_EQ(&target->getSection(), &s.rig.cell(false, 1, 1));
    // 500 less the flat 50 and less another 50 for the power leaves 400.
    EXPECT_EQ(target->model->sp, 500 - 50 - 100 * 50 / 100);
}

TEST(RoboSpriteSkillHitTest, HealingAndChargingGifts)
{
    Strike s;
    RoboSprite* friendRobo = s.rig.settle(true, 20, 1, 1);
    friendRobo->model->hp = 600;
    s.user->setSkillTarget(&friendRobo->getSection());
    // Called on the giver, which also drops the healed cell from its list; it was the only entry,
    // so no target is left.
    s.user->repaired(&friendRobo->getSection(), 150);
    EXPECT_EQ(friendRobo->model->hp, 750);
    EXPECT_FALSE(s.user->hasSkillTarget());
    EXPECT_TRUE(s.rig.view.has(std::to_string(friendRobo->model->seqNo) + " cue HealEffect"));

    struct Case {
        int32_t receiverType;
        double sp;
        uint32_t gift;
        double after;
    };
    // The type that counts is that of the receiver's own skill. A SLASH receiver fills up and
    // stops at 1000. A CHARGE receiver whose gift would reach 1000 is held at 950, so from 800 it
    // gets 150 of the 300.
    const Case cases[] = {
        {SkillDef::TYPE_SLASH, 900, 200, 1000},
        {SkillDef::TYPE_CHARGE, 960, 200, 960},   // 40 short: nothing, since 40 - 50 < 0
        {SkillDef::TYPE_CHARGE, 800, 300, 950},   // cut to leave it 50 short
        {SkillDef::TYPE_CHARGE, 500, 300, 800},   // not reaching full: whole
    };
    for (const Case& c : cases) {
        Strike t;
        // The receiver needs a robo with a skill of its own, because skill 2 belongs to the giver.
        t.rig.addSkill(3, SkillDef::TARGET_ENEMY, 1000, c.receiverType);
        t.rig.addRobo(21, 1000, 0, 1, 3);
        RoboSprite* receiver = t.rig.settle(true, 21, 1, 1);
        receiver->model->sp = c.sp;
        // Called on the receiver with the giver's cell, the other way round from repaired().
        receiver->charged(t.user->getSection(), c.gift);
        EXPECT_DOUBLE_EQ(receiver->model->sp, c.after) << c.receiverType << " " << c.sp;
    }
}

} // namespace
