/*
 * Checks how robos fight: choosing a target, taking and healing damage, filling the skill gauge,
 * dodging, and showing numbers and notices. Some tests call methods such as damaged, repair or
 * addSp and look at the model straight away. Others let the rig run so that real shots are fired,
 * and compare HP before and after. What the player would see is checked through the text entries
 * the rig's view records, so tests clear that record or let old notices pass before they count.
 */
#include "support/BattleFieldRig.h"

#include "tav/battle/BattleArranger.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"
#include "tav/data/compati/WeaponDef.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tav;
using strelltest::ability;
using strelltest::BattleFieldRig;

namespace {

TEST(RoboSpriteCombatTest, VolleyTargetsByRateCombinesAndTheCurrentTarget)
{
    BattleFieldRig rig;
    rig.addRobo(10);
    RoboSprite* shooter = rig.settle(true, 10, 0, 1);
    // Short range from the front: lane 0 and lane 2 at the front both rate 80.
    RoboSprite* low = rig.enter(false, 10, 0, 0);
    RoboSprite* high = rig.enter(false, 10, 0, 2);
    rig.run(2000);
    // Drops the target picked during the run, because the current target is preferred and would
    // decide the tie.
    shooter->setTarget(nullptr);
    EXPECT_EQ(shooter->chooseTarget(), &low->getSection()) << "a tie goes to the lower index";
    shooter->setTarget(&high->getSection());
    EXPECT_EQ(shooter->chooseTarget(), &high->getSection()) << "unless the other is the current target";
    // A robo of combine level 3 facing 100 % at level 0 and 90 % at level 3: 1000 + 200 - 30 < 900 + 200.
    BattleFieldRig combined;
    combined.addRobo(10);
    combined.addRobo(11);
    RoboSprite* veteran = combined.enter(true, 10, 0, 1, 3);
    RoboSprite* plain = combined.enter(false, 11, 0, 1, 0);
    RoboSprite* peer = combined.enter(false, 11, 1, 1, 3);
    combined.run(2000);
    veteran->setTarget(nullptr);
    EXPECT_EQ(veteran->chooseTarget(), &plain->getSection());
    (void)peer;
    // A forced target holds while its cell keeps a robo, dead or alive.
    veteran->setTarget(&peer->getSection(), true);
    peer->model->hp = 0;
    // Kept short, so that the dead robo is still on its cell when the target is chosen.
    combined.run(100);
    EXPECT_EQ(veteran->chooseTarget(), &peer->getSection());
}

TEST(RoboSpriteCombatTest, CoverDrawsTheFireOfTheRobosBehind)
{
    BattleFieldRig rig;
    rig.addRobo(10);
    rig.addWeapon(2, WeaponDef::RANGE_LONG);
    rig.addRobo(20, 1000, 0, 2); // long range from depth 1: 30, 70 and 100 % along the lane
    RoboSprite* shooter = rig.settle(true, 20, 1, 1);
    RoboSprite* front = rig.enter(false, 10, 0, 1);
    RoboSprite* middle = rig.enter(false, 10, 1, 1);
    RoboSprite* rear = rig.enter(false, 10, 2, 1);
    rig.run(2000);
    shooter->setTarget(nullptr);
    EXPECT_EQ(shooter->chooseTarget(), &rear->getSection());
    // The value is 0 because cover works by being present. The shooter still prefers the rear robo
    // at 100 %, but the fire meant for it now goes to the middle one.
    middle->model->addStatusModifier(ability(SkillDef::ABILITY_COVER, 0));
    EXPECT_EQ(shooter->chooseTarget(), &middle->getSection());
    front->model->addStatusModifier(ability(SkillDef::ABILITY_COVER, 0));
    EXPECT_EQ(shooter->chooseTarget(), &front->getSection()) << "the frontmost cover wins";
    // Having cover itself does not stop the middle robo from being covered by the one in front.
    // The front robo has nobody before it, so the answer there is null.
    EXPECT_EQ(shooter->getCoveringRobo(middle->getSection()), &front->getSection());
    EXPECT_EQ(shooter->getCoveringRobo(front->getSection()), nullptr);
}

TEST(RoboSpriteCombatTest, ATappedRoboTellsWhyItsSkillCannotGo)
{
    BattleFieldRig rig;
    SkillDef& skill = rig.addSkill(2);
    rig.addRobo(10, 1000, 0, 1, 2);
    rig.addRobo(20);
    RoboSprite* robo = rig.settle(true, 10, 0, 1);
    RoboSprite* enemy = rig.settle(false, 20, 0, 1);
    const std::string me = std::to_string(robo->model->seqNo) + " ";

    // Seals the skill: the flag limits the attack ban to skills.
    robo->model->addStatusModifier(ability(SkillDef::ABILITY_ATTACKOFF, 0, SkillDef::FLAG_SKILL));
    robo->showSkillNameBalloon();
    EXPECT_TRUE(rig.view.has(me + "balloon battle.skill.limit.seal"));
    EXPECT_FALSE(rig.view.has("SkillNameBalloonShown"));
    // Too few unlocked cards (the plain mode has none) is told before the seal.
    rig.run(2000);
    rig.view.clear();
    skill.sacrificeNum = 1;
    robo->showSkillNameBalloon();
    EXPECT_TRUE(rig.view.has(me + "balloon battle.skill.limit.lesscard"));
    EXPECT_FALSE(rig.view.has("limit.seal"));

    // Without a target: the no-target notice, which keeps its own time while on screen.
    skill.sacrificeNum = 0;
    // Removes the seal, which would otherwise be told instead of the missing target.
    robo->model->modifier.clear();
    // Enemy robos show no notices.
    rig.view.clear();
    enemy->popupNoTargetBalloon();
    enemy->popupCanNotUseBalloon("battle.skill.limit.seal");
    EXPECT_EQ(rig.view.count("balloon"), 0u);
    EXPECT_EQ(rig.view.count("NoTargetBalloon"), 0u);
    // Takes away the one enemy, so that no target is left for the skill.
    rig.kill(*enemy);
    rig.run(2000);
    rig.view.clear();
    robo->showSkillNameBalloon();
    // At 1000 the first notice is still on screen, so the repeated tap adds none. After another
    // 800 it has gone, and the third tap shows a second one.
    rig.run(1000);
    robo->showSkillNameBalloon();
    EXPECT_EQ(rig.view.count(me + "cue NoTargetBalloon"), 1u);
    EXPECT_FALSE(rig.view.has("SkillNameBalloonShown"));
    rig.run(800);
    robo->showSkillNameBalloon();
    EXPECT_EQ(rig.view.count(me + "cue NoTargetBalloon"), 2u) << "shown again once the first has gone";
}

TEST(RoboSpriteCombatTest, TakingDamage)
{
    BattleFieldRig rig;
    rig.addRobo(10, 1000);
    RoboSprite* robo = rig.settle(true, 10, 1, 1);
    // Of 2.5 points 2 are taken and 0.5 is kept. The next hit makes 0.5 + 2.5 = 3, so HP goes from
    // 998 to 995.
    robo->damaged(2.5, RoboSprite::DAMAGED_EFFECT_NORMAL);
    EXPECT_EQ(robo->model->hp, 998);
    robo->damaged(2.5, RoboSprite::DAMAGED_EFFECT_NORMAL);
    EXPECT_EQ(robo->model->hp, 995) << "the fractions add up";
    EXPECT_DOUBLE_EQ(robo->model->sp, 740 * 5 / 1000.0) << "shots fill the gauge";
    // The last argument marks the hit as coming from a skill, which costs HP but must leave the
    // gauge as it was.
    robo->damaged(100, RoboSprite::DAMAGED_EFFECT_FATAL, true);
    EXPECT_DOUBLE_EQ(robo->model->sp, 740 * 5 / 1000.0) << "skill hits do not";

    // The second argument is the HP at which damage stops.
    robo->model->setImmortal(true, 1);
    robo->damaged(5000, RoboSprite::DAMAGED_EFFECT_NORMAL);
    EXPECT_EQ(robo->model->hp, 1);
    robo->model->setImmortal(false);
    // Protection for a whole side, separate from the robo's own, which was just switched off. A
    // skill hit passes through it and takes the last point.
    rig.battle->immortal[1] = 1; // the player's side, except against skills
    robo->damaged(5000, RoboSprite::DAMAGED_EFFECT_NORMAL);
    EXPECT_EQ(robo->model->hp, 1);
    robo->damaged(5000, RoboSprite::DAMAGED_EFFECT_FATAL, true);
    EXPECT_EQ(robo->model->hp, 0);
    // A robo at 0 HP stays there: more damage does not make HP negative, and repair refuses and
    // returns false.
    robo->damaged(10, RoboSprite::DAMAGED_EFFECT_NORMAL);
    EXPECT_EQ(robo->model->hp, 0);
    EXPECT_FALSE(robo->repair(10));

    BattleFieldRig counted;
    RoboDef& pylon = counted.addRobo(11, 12);
    // With counted damage a shot takes one point whatever its strength, so 500 turns 12 HP into
    // 11. The second flag exempts skills, and the same 500 then takes all that is left.
    pylon.countDamageEnabled = true;
    pylon.ignoreCountDamageForSkill = true;
    RoboSprite* small = counted.settle(false, 11, 0, 0);
    small->damaged(500, RoboSprite::DAMAGED_EFFECT_NORMAL);
    EXPECT_EQ(small->model->hp, 11);
    small->damaged(500, RoboSprite::DAMAGED_EFFECT_FATAL, true);
    EXPECT_EQ(small->model->hp, 0) << "skills deal their full damage";
}

TEST(RoboSpriteCombatTest, AGuardedRoboTakesNothing)
{
    BattleFieldRig rig;
    rig.addRobo(10, 1000).guardRoboId = std::vector<int32_t>{11};
    rig.addRobo(11);
    RoboSprite* guarded = rig.settle(false, 10, 1, 1);
    // The named guard is not on the field yet, so this hit counts in full. Once robo 11 stands on
    // the grid, even on a distant cell, the same hit changes nothing.
    guarded->damaged(100, RoboSprite::DAMAGED_EFFECT_NORMAL);
    EXPECT_EQ(guarded->model->hp, 900);
    EXPECT_FALSE(guarded->isGuarded());
    rig.settle(false, 11, 2, 2);
    EXPECT_TRUE(guarded->isGuarded());
    EXPECT_FALSE(guarded->isGuarded(&guarded->getSection()));
    guarded->damaged(100, RoboSprite::DAMAGED_EFFECT_NORMAL);
    EXPECT_EQ(guarded->model->hp, 900);
    EXPECT_TRUE(rig.view.has("cue GuardEffect"));
}

TEST(RoboSpriteCombatTest, HealingStopsAtTheMaximum)
{
    BattleFieldRig rig;
    rig.addRobo(10, 1000);
    RoboSprite* robo = rig.settle(true, 10, 1, 1);
    robo->model->hp = 990;
    EXPECT_TRUE(robo->repair(50));
    EXPECT_EQ(robo->model->hp, 1000);
    // At full HP the call still returns true. The result tells that the robo could be treated, not
    // that it gained anything.
    EXPECT_TRUE(robo->repair(50));
    // Two numbers are due and numbers are shown one after another, so the run is longer than a
    // single one needs.
    rig.run(700);
    EXPECT_TRUE(rig.view.has("cue HealPopup 0")) << "a heal of nothing still shows";
}

TEST(RoboSpriteCombatTest, GaugeRatesHurryUpAndTheNeverFullSwitch)
{
    struct Case {
        int32_t chargeRate;
        bool hurryUp;
        double gain;
    };
    // Rates add percent to the 100 points given: 50 makes 150. The hurry-up values must match to
    // the point. Adding 20 % to the 229 of the second case would give 274.8, not 276, so a cut to
    // whole points after the hurry-up step alone would miss the last value.
    const Case cases[] = {{0, false, 100}, {0, true, 229}, {10, true, 252}, {20, true, 276}, {50, false, 150}};
    for (const Case& c : cases) {
        BattleFieldRig rig(1, c.hurryUp ? std::make_shared<strelltest::HurryUpArranger>() : nullptr);
        rig.addRobo(10);
        auto entry = std::make_shared<ReinforcedRoboDef>();
        entry->roboId = 10;
        // The bonus is looked up by robo id in the rule, so the entry names robo 10 and is in
        // place before that robo enters.
        entry->chargeSpRate = c.chargeRate;
        rig.settings().rule->reinforcedRobo = std::vector<std::shared_ptr<ReinforcedRoboDef>>{entry};
        RoboSprite* robo = rig.settle(true, 10, 1, 1);
        robo->model->sp = 0;
        robo->addSp(100);
        EXPECT_DOUBLE_EQ(robo->model->sp, c.gain) << c.chargeRate << " " << c.hurryUp;
    }
    BattleFieldRig rig;
    rig.addRobo(10);
    RoboSprite* robo = rig.settle(true, 10, 1, 1);
    // Index 1 is the player's side. While this is set the gauge stops at 999, one short of full,
    // so the skill never becomes ready. Switching it off lets the next gain fill the gauge and
    // report it.
    rig.battle->skillNeverFull[1] = true;
    robo->addSp(5000);
    EXPECT_DOUBLE_EQ(robo->model->sp, 999);
    EXPECT_EQ(robo->skillReady, RoboSprite::SKILLREADY_NONE);
    rig.battle->skillNeverFull[1] = false;
    robo->addSp(5000);
    EXPECT_DOUBLE_EQ(robo->model->sp, 1000);
    EXPECT_EQ(robo->skillReady, RoboSprite::SKILLREADY_JUST_FULL);
}

TEST(RoboSpriteCombatTest, ShotsAreDodgedByThePolesOfTheTargetsAvoidance)
{
    struct Case {
        std::vector<int32_t> avoid;
        bool hits;
    };
    // The chance is the highest positive value plus the lowest negative one, not the sum. 60 and
    // 100 give 100, and 100 with -100 gives 0, so the shots land.
    const Case cases[] = {{{}, true}, {{100}, false}, {{60, 100}, false}, {{100, -100}, true}};
    for (const Case& c : cases) {
        BattleFieldRig rig;
        rig.addRobo(10, 1000, 100);
        rig.addRobo(20, 100000);
        RoboSprite* target = rig.settle(false, 20, 0, 1);
        for (int32_t v : c.avoid)
            target->model->addStatusModifier(ability(SkillDef::ABILITY_AVOID, v));
        rig.settle(true, 10, 0, 1);
        rig.run(6000);
        EXPECT_EQ(target->model->hp < target->model->getMaxHp(), c.hits) << c.avoid.size();
        // A dodge must be shown and a hit must not show one, so the popup is the exact opposite of
        // the HP loss.
        EXPECT_EQ(rig.view.has("cue AvoidPopup"), !c.hits) << c.avoid.size();
    }
}

TEST(RoboSpriteCombatTest, DamageTakenAndAnnulOnShots)
{
    struct Case {
        int32_t id, val, flag;
        int32_t lost; // of three shots of 45
    };
    // Three shots of 45 make 135 unchanged and 270 when doubled by +100 %. A modifier flagged for
    // skills leaves shots alone, while flag 0 covers them. At -200 % the damage stops at 0 instead
    // of healing. Annulment needs no value and works by being present.
    const Case cases[] = {{SkillDef::ABILITY_DAMAGEUP, 100, SkillDef::FLAG_SHOOT, 270},
                          {SkillDef::ABILITY_DAMAGEUP, 100, SkillDef::FLAG_SKILL, 135},
                          {SkillDef::ABILITY_DAMAGEUP, -200, 0, 0},
                          {SkillDef::ABILITY_ANNUL, 0, SkillDef::FLAG_SHOOT, 0},
                          {SkillDef::ABILITY_ANNUL, 0, SkillDef::FLAG_SKILL, 135}};
    for (const Case& c : cases) {
        BattleFieldRig rig;
        rig.addWeapon(2, WeaponDef::RANGE_SHORT, 200, 100, 3, 2000);
        rig.addRobo(10, 1000, 40, 2);
        rig.addRobo(20, 100000);
        RoboSprite* target = rig.settle(false, 20, 0, 1);
        target->model->addStatusModifier(ability(c.id, c.val, c.flag));
        RoboSprite* shooter = rig.settle(true, 10, 0, 1);
        // Stops as the volley begins, stepping by 1, so that HP is read before the first shot
        // lands. The run after it covers this one volley.
        ASSERT_TRUE(rig.runUntilState(*shooter, RoboSprite::STATE_SHOOT, 4000, 1));
        const int32_t hp = target->model->hp;
        rig.run(700, 1);
        EXPECT_EQ(hp - target->model->hp, c.lost) << c.id << " " << c.val << " " << c.flag;
    }
}

} // namespace

namespace {

TEST(RoboSpriteCombatTest, PopupsArePacedAndAHeavyHitsNumberIsNeverDropped)
{
    BattleFieldRig rig;
    rig.addRobo(10, 100000);
    RoboSprite* robo = rig.settle(true, 10, 1, 1);
    rig.run(1000);
    for (int i = 0; i < 7; ++i)
        robo->popupDamage(10 + i, false);
    // The first shows at once, inside the call.
    EXPECT_EQ(rig.view.count("cue DamagePopup 10"), 1u);
    // One number is on screen and five wait, appearing 200 ms apart. That makes six, so the
    // seventh, 16, finds no room.
    EXPECT_EQ(rig.timesOf("cue DamagePopup", 1200), (std::vector<int32_t>{200, 400, 600, 800, 1000}));
    EXPECT_FALSE(rig.view.has("cue DamagePopup 16")) << "the seventh is dropped";

    // Lets the earlier numbers run out before the queue is filled again.
    rig.run(2000);
    for (int i = 0; i < 6; ++i)
        robo->popupDamage(1, false);
    // One shown and five waiting fill the queue exactly. The heavy hit must still get in, and at
    // 160 ms or less it even comes before the usual step of 200.
    robo->popupDamage(99, true);
    const std::vector<int32_t> fatal = rig.timesOf("cue FatalDamagePopup 99", 300);
    ASSERT_EQ(fatal.size(), 1u) << "never dropped";
    EXPECT_LE(fatal[0], 160);

    // Damage and heals show their numbers 300 ms after the fact.
    rig.run(2000);
    robo->damaged(40, RoboSprite::DAMAGED_EFFECT_NORMAL);
    robo->repair(5);
    EXPECT_EQ(rig.timesOf("cue DamagePopup 40", 400), (std::vector<int32_t>{300}));
    // The heal made together with the damage has its own number waiting. Running on keeps it from
    // delaying or being taken for the next one.
    rig.run(2000);
    robo->repair(5);
    EXPECT_EQ(rig.timesOf("cue HealPopup 5", 400), (std::vector<int32_t>{300}));
    rig.view.clear();
    // Two equal hits, of which just the ground hit shows a number, so the count below is 1.
    // Neither makes the robo flash.
    robo->damaged(40, RoboSprite::DAMAGED_EFFECT_NONE);
    robo->damaged(40, RoboSprite::DAMAGED_EFFECT_GROUND);
    rig.run(400, 1);
    EXPECT_EQ(rig.view.count("cue DamagePopup 40"), 1u) << "no number for damage without an effect";
    EXPECT_FALSE(rig.view.has("cue DamageFlash")) << "ground damage flashes nothing";
    robo->damaged(40, RoboSprite::DAMAGED_EFFECT_FATAL, true);
    rig.run(400, 1);
    EXPECT_TRUE(rig.view.has("cue DamageFlash 1"));
}

TEST(RoboSpriteCombatTest, TheDodgeChanceIsThePolesOfTheAvoidance)
{
    struct Case {
        std::vector<int32_t> avoid;
        double share;
    };
    // Values of the same sign do not add up: 30 and 50 give 0.5, and three times 20 stays 0.2.
    // Opposite signs do, so 50 and -20 give 0.3.
    const Case cases[] = {{{30, 50}, 0.5}, {{50, -20}, 0.3}, {{20, 20, 20}, 0.2}};
    for (const Case& c : cases) {
        BattleFieldRig rig;
        // Many quick shots are needed, as the share is measured by counting.
        rig.addWeapon(2, WeaponDef::RANGE_SHORT, 0, 10, 30, 100);
        rig.addRobo(10, 1000, 100, 2);
        // One HP per landed shot counts the hits.
        rig.addRobo(20, 100000000).countDamageEnabled = true;
        RoboSprite* target = rig.settle(false, 20, 0, 1);
        for (int32_t v : c.avoid)
            target->model->addStatusModifier(ability(SkillDef::ABILITY_AVOID, v));
        RoboSprite* shooter = rig.settle(true, 10, 0, 1);
        // The view is cleared and HP is read at the same moment, so flashes and hits are counted
        // over the same time.
        rig.view.clear();
        const int32_t hp = target->model->hp;
        rig.run(20000);
        const double shots = double(rig.view.count(std::to_string(shooter->model->seqNo) + " cue MuzzleFlash"));
        const double hits = double(hp - target->model->hp);
        // Enough shots for a stable share, and no division by zero if the shooter stays idle.
        ASSERT_GT(shots, 500);
        // What did not hit was dodged. The margin covers chance and the few shots still in flight
        // at the end.
        EXPECT_NEAR(1 - hits / shots, c.share, 0.06) << c.avoid.size();
    }
}

} // namespace
