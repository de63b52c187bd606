/*
 * Adds modifiers to a robo's model and checks how they are summed, filtered, ticked, expired and
 * removed. Tests of sums, flags and ground types need only a bare model from the rig. Ticks and
 * expiry depend on the battle clock, so those tests put a robo on the field and advance it by
 * frames. Modifiers stay side by side in one list, and sums are worked out from that list when
 * asked for.
 */
#include "support/BattleFieldRig.h"

#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/StatusModifier.h"
#include "tav/data/compati/AbilityDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/SkillDef.h"

#include <gtest/gtest.h>

using namespace tav;
using strelltest::BattleFieldRig;
using strelltest::ability;

namespace {

TEST(StatusModifierTest, SumsAndPolesSums)
{
    struct Case {
        std::vector<int32_t> values;
        int32_t sum, poles;
    };
    // The poles sum adds only the highest positive and the lowest negative value: 30, 20 and -10
    // sum to 40, but their poles give 30 - 10 = 20. With -30 and -50 only -50 remains.
    const Case cases[] = {
        {{30, 20, -10}, 40, 20}, {{-30, -50}, -80, -50}, {{0, 0}, 0, 0}, {{0, 15}, 15, 15}, {{}, 0, 0},
    };
    for (const Case& c : cases) {
        BattleFieldRig rig;
        rig.addRobo(10);
        auto m = rig.model(10);
        for (int32_t v : c.values)
            m->addStatusModifier(ability(SkillDef::ABILITY_POWERUP, v));
        m->addStatusModifier(ability(SkillDef::ABILITY_ATTACK_SPEED, 99)); // another kind counts for nothing
        EXPECT_EQ(m->sumStatusModifier(SkillDef::ABILITY_POWERUP), c.sum);
        EXPECT_EQ(m->sumPolesStatusModifier(SkillDef::ABILITY_POWERUP), c.poles);
        EXPECT_EQ(m->totalStatusModifier(SkillDef::ABILITY_POWERUP), c.sum);
        // The flag is turned on after the modifiers went in, and the total changes at once, so the
        // choice between the two sums is made at each call.
        rig.setRuleFlag(RuleDef::RULEFLAG_MODIFIER_AFFECT_POLES, true);
        EXPECT_EQ(m->totalStatusModifier(SkillDef::ABILITY_POWERUP), c.poles);
    }
}

TEST(StatusModifierTest, FlagsOfTheFilteredKinds)
{
    struct Case {
        int32_t id, flag;
        bool shots, skills;
    };
    // Flag 1 stands for shots, 2 for skills and 3 for both. A flag of 0 lets DAMAGEUP and ANNUL
    // act on both but leaves ATTACKOFF acting on neither.
    const Case cases[] = {
        {SkillDef::ABILITY_DAMAGEUP, 0, true, true},  {SkillDef::ABILITY_DAMAGEUP, 1, true, false},
        {SkillDef::ABILITY_DAMAGEUP, 2, false, true}, {SkillDef::ABILITY_ANNUL, 0, true, true},
        {SkillDef::ABILITY_ANNUL, 2, false, true},    {SkillDef::ABILITY_ATTACKOFF, 0, false, false},
        {SkillDef::ABILITY_ATTACKOFF, 1, true, false}, {SkillDef::ABILITY_ATTACKOFF, 3, true, true},
        {SkillDef::ABILITY_POWERUP, 2, true, true}, // unfiltered kinds ignore the flag
    };
    for (const Case& c : cases) {
        BattleFieldRig rig;
        rig.addRobo(10);
        auto m = rig.model(10);
        m->addStatusModifier(ability(c.id, 25, c.flag));
        EXPECT_EQ(m->applyStatusModifier(c.id, SkillDef::FLAG_SHOOT), c.shots) << c.id << " " << c.flag;
        EXPECT_EQ(m->applyStatusModifier(c.id, SkillDef::FLAG_SKILL), c.skills) << c.id << " " << c.flag;
        // Sums pass through the same filter: a modifier that does not apply to shots adds 0, not
        // its 25.
        EXPECT_EQ(m->sumStatusModifier(c.id, SkillDef::FLAG_SHOOT), c.shots ? 25 : 0);
    }
}

TEST(StatusModifierTest, KindsByIdAndEffectIds)
{
    BattleFieldRig rig;
    rig.addRobo(10);
    auto m = rig.model(10);
    // Neither this id nor -1 makes a modifier; the call drops them without an error, and the list
    // stays empty.
    m->addStatusModifier(ability(10, 5));
    m->addStatusModifier(ability(-1, 5));
    EXPECT_TRUE(m->modifier.empty());
    m->addStatusModifier(ability(SkillDef::ABILITY_COVER, 0));
    m->addStatusModifier(ability(SkillDef::ABILITY_COVER, 0)); // copies coexist
    EXPECT_EQ(m->modifier.size(), 2u);
    EXPECT_FALSE(m->existsStatusModifierEfx(-1));
    m->addStatusModifier(ability(SkillDef::ABILITY_AVOID, 10, 0, 1000, 1000, 7));
    EXPECT_TRUE(m->existsStatusModifierEfx(7));
    EXPECT_FALSE(m->existsStatusModifierEfx(8));
    // Strength is compared as damage per second, so that different intervals can be ranked: 50
    // every 400 ms makes 50 x 1000 / 400 = 125.
    EXPECT_EQ(StatusModifier::create(*m, ability(SkillDef::ABILITY_DAMAGE_ON_TIME, 50, 0, 1000, 400))->getCompareValue(),
              125);
}

// A robo on the field that takes its over-time damage through the battle mode.
struct FieldRobo {
    FieldRobo(int32_t hp = 1000)
    {
        rig.addRobo(10, hp);
        robo = rig.settle(true, 10, 1, 1);
    }
    RoboModel& model() { return *robo->model; }
    BattleFieldRig rig;
    // Borrowed from the rig above, so it must not be used after this struct is gone.
    RoboSprite* robo;
};

TEST(StatusModifierTest, DamageOverTimeTicksFromTheNextFrameAndOnItsExpiryFrame)
{
    struct Case {
        int32_t time;
        int32_t ticks;
    };
    // Added between frames of 10 ms: ticks at +10, +1010, +2010, +3010 and, if still active, +4010;
    // the frame that finds it expired ticks first when a tick is due.
    const Case cases[] = {{4000, 4}, {4009, 5}, {4010, 5}, {5000, 5}};
    // The time 4009 has run out when the frame at 4010 comes, but the tick due then is still paid,
    // making 5. The time 4000 ends at the frame at 4000, where no tick is due, making 4.
    for (const Case& c : cases) {
        FieldRobo f;
        const int32_t hp = f.model().hp;
        f.model().addStatusModifier(ability(SkillDef::ABILITY_DAMAGE_ON_TIME, 50, 0, c.time, 1000));
        f.rig.frame(10);
        EXPECT_EQ(f.model().hp, hp - 50);
        // Runs past the longest time in the table, so an empty list afterwards shows that the
        // expired modifier was also removed.
        f.rig.run(6000, 10);
        EXPECT_EQ(f.model().hp, hp - 50 * c.ticks) << c.time;
        EXPECT_TRUE(f.model().modifier.empty());
    }
}

TEST(StatusModifierTest, UnderRuleFlag4OnlyTheStrongestTickOfEachSide)
{
    struct Case {
        bool poles;
        std::vector<int32_t> perTick;
        int32_t change;
    };
    // Positive values hurt and negative ones heal. Without the flag 10 + 30 - 20 costs 20 HP; with
    // it only 30 and -20 count and cost 10. Two equal 30s cost 30 once.
    const Case cases[] = {
        {false, {10, 30, -20}, -20}, {true, {10, 30, -20}, -10}, {true, {30, 30}, -30}, {true, {-20, -40}, 40},
    };
    for (const Case& c : cases) {
        FieldRobo f;
        f.rig.setRuleFlag(RuleDef::RULEFLAG_MODIFIER_AFFECT_POLES, c.poles);
        // Half of the 1000 maximum leaves room for the case that heals 40.
        f.model().hp = 500;
        for (int32_t v : c.perTick)
            f.model().addStatusModifier(ability(SkillDef::ABILITY_DAMAGE_ON_TIME, v, 0, 100000, 1000));
        f.rig.frame(10);
        EXPECT_EQ(f.model().hp, 500 + c.change) << c.poles << " " << c.perTick.size();
    }
}

TEST(StatusModifierTest, FractionTicksCountInMaximumHp)
{
    FieldRobo f(20000);
    // The value counts in ten-thousandths of maximum HP: 250 of 20000 is 500 per tick.
    f.model().addStatusModifier(ability(SkillDef::ABILITY_DAMAGE_ON_TIME_FRACTION, 250, 0, 100000, 1000));
    f.rig.frame(10);
    EXPECT_EQ(f.model().hp, 19500); // 2.5 % of 20000
    FieldRobo small(100);
    // One ten-thousandth of 100 HP is 0.01, which would round away to nothing without the lower
    // limit of 1.
    small.model().addStatusModifier(ability(SkillDef::ABILITY_DAMAGE_ON_TIME_FRACTION, 1, 0, 100000, 1000));
    small.rig.frame(10);
    EXPECT_EQ(small.model().hp, 99); // never less than 1
}

TEST(StatusModifierTest, DeathDealsTheCurrentHpWhenItLeavesByExpiryOrRemoval)
{
    FieldRobo expiring;
    expiring.model().hp = 640;
    expiring.model().addStatusModifier(ability(SkillDef::ABILITY_DEATH, 0, 0, 500));
    // 480 ms stay under the 500 of the modifier and nothing happens; the 40 that follow carry it
    // past its end, and all 640 HP go at once.
    expiring.rig.run(480, 10);
    EXPECT_EQ(expiring.model().hp, 640);
    expiring.rig.run(40, 10);
    EXPECT_EQ(expiring.model().hp, 0);

    FieldRobo removed;
    // With 100000 ms to run it cannot expire here, so the damage can only come from the removal.
    auto death = ability(SkillDef::ABILITY_DEATH, 0, 0, 100000);
    death->type = AbilityDef::TYPE_GROUND_POISON;
    removed.model().addStatusModifier(death);
    removed.model().addStatusModifier(ability(SkillDef::ABILITY_POWERUP, 10));
    removed.model().removeGroundStatusModifier();
    EXPECT_EQ(removed.model().hp, 0);
    EXPECT_EQ(removed.model().modifier.size(), 1u);
}

TEST(StatusModifierTest, NothingTicksOrExpiresAtZeroHp)
{
    FieldRobo f;
    f.model().addStatusModifier(ability(SkillDef::ABILITY_POWERUP, 10, 0, 100));
    f.model().hp = 0;
    f.model().update();
    // The clock is moved by hand well past the 100 ms, so the modifier is overdue and only the
    // robo's zero HP keeps update from removing it.
    f.rig.battle->field().clock.advance(500);
    f.model().update();
    EXPECT_EQ(f.model().modifier.size(), 1u);
}

TEST(StatusModifierTest, RemovalByGroundType)
{
    BattleFieldRig rig;
    rig.addRobo(10);
    auto m = rig.model(10);
    // Type 1 occurs twice, so removing by type has to take both copies; the ground removal then
    // takes type 2 and leaves type 0.
    for (int32_t type : {0, 1, 2, 1}) {
        auto a = ability(SkillDef::ABILITY_POWERUP, 10);
        a->type = int8_t(type);
        m->addStatusModifier(a);
    }
    m->removeStatusModifierType(1);
    EXPECT_EQ(m->modifier.size(), 2u);
    m->removeGroundStatusModifier();
    ASSERT_EQ(m->modifier.size(), 1u);
    EXPECT_EQ(m->modifier[0]->ability->type, 0);
}

} // namespace
