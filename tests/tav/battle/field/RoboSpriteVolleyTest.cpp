/*
 * Drives the battle field simulation with small fixed frames and compares what robos do with
 * hand-computed times, distances and gauge values. The volley tests share a fixture with one
 * shooter and one target, while the movement, crash, escape and victory tests build a bare rig of
 * their own. Results are read in two ways: from the text lines the rig's view records, such as an
 * animation or sound, and from the public state of sprites, models and battle. Because the view
 * accumulates lines until it is cleared, the place of a clear decides which events a later count
 * or lookup can see. Expected times are tied to the frame length, so changing a step from 1 ms
 * shifts them.
 */
#include "support/BattleFieldRig.h"

#include "tav/battle/BattleArranger.h"
#include "tav/data/compati/AbilityDef.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"
#include "tav/data/compati/WeaponDef.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace tav;
using strelltest::BattleFieldRig;
using strelltest::ability;

namespace {

// One shooter on the player's (0, 1) facing a target on the enemy's (0, 1), both settled, the
// shooter with weapon 2 whose timing each test sets.
struct Range {
    // The defaults underlie the worked times in the tests: the first shot is due at ready +
    // interval = 300 ms, later ones an interval apart, and the nominal cycle is 200 + 3 x 100 +
    // 2000 = 2500 ms. A null arranger leaves the choice to the rig.
    explicit Range(int32_t ready = 200, int32_t interval = 100, int32_t repeat = 3, int32_t reload = 2000,
                   std::shared_ptr<BattleArranger> arranger = nullptr)
        : rig(1, std::move(arranger))
    {
        weapon = &rig.addWeapon(2, WeaponDef::RANGE_SHORT, ready, interval, repeat, reload);
        shooterDef = &rig.addRobo(10, 1000, 40, 2);
        // With 100000 hp against the shooter's attack of 40, the target outlasts the volleys the
        // tests fire at it, so the shooter does not run out of something to shoot.
        rig.addRobo(20, 100000, 0);
        target = rig.settle(false, 20, 0, 1);
        shooter = rig.settle(true, 10, 0, 1);
        // What the robos' construction asked of their armatures is not part of any test.
        rig.view.clear();
    }

    // Runs 1 ms frames until the shooter's next volley begins; answers its start.
    uint32_t nextVolley()
    {
        // The frame runs before the check, so calling this during a volley finds the following
        // one. Clearing ahead of each frame leaves just the starting frame's lines in the view on
        // return, which lets a caller inspect the shoot_start line itself. After 20000 frames, 20
        // s of battle time, it gives up with 0.
        for (int i = 0; i < 20000; ++i) {
            rig.view.clear();
            rig.frame(1);
            if (rig.view.has(std::to_string(shooter->model->seqNo) + " anime shoot_start"))
                return rig.now();
        }
        return 0;
    }
    // Runs 1 ms frames for `ms`, answering when each line with the fragment appeared, from `from`.
    std::vector<int32_t> timesOf(const std::string& fragment, uint32_t ms, uint32_t from)
    {
        return rig.timesOf(fragment, ms, from);
    }
    std::string me() const { return std::to_string(shooter->model->seqNo) + " "; }

    BattleFieldRig rig;
    // Both definitions stay editable while the robos are on the field: tests change the hit delay
    // or the sound after construction and expect the following shots to use the new value.
    WeaponDef* weapon;
    RoboDef* shooterDef;
    RoboSprite* target;
    RoboSprite* shooter;
};

TEST(RoboSpriteVolleyTest, AVolleyFiresItsShotsThenIdlesForTheReload)
{
    Range r;
    const uint32_t start = r.nextVolley();
    ASSERT_NE(start, 0u);
    // Read after the volley has begun, so that damage and gauge from anything earlier stay out of
    // the differences below.
    const int32_t hpBefore = r.target->model->hp;
    const double spBefore = r.shooter->model->sp;
    // Each step runs on the first frame after its due time and schedules the next from there.
    EXPECT_EQ(r.timesOf(r.me() + "anime shoot_loop", 700, start), (std::vector<int32_t>{301, 402, 503}));
    EXPECT_EQ(r.shooter->state, RoboSprite::STATE_IDLE);
    // The closing step comes one interval after the last shot, 503 + 101 = 604. It enters IDLE
    // with a state time 450 ms in the future, so the reload is counted from that later moment and
    // not from the state change.
    EXPECT_EQ(r.shooter->stateTime - start, 604u + 450u);
    // 54 per second over the 2500 ms cycle, shared by the 3 shots.
    EXPECT_EQ(hpBefore - r.target->model->hp, 135);
    // (2000 + 4 x 100) x 0.037 = 88, x 150 % for one robo on the grid.
    EXPECT_DOUBLE_EQ(r.shooter->model->sp - spBefore, 132);
    // The whole cycle: the volley, 450 ms, then the reload on IDLE's own clock.
    EXPECT_EQ(r.nextVolley() - start, 604u + 450u + 1u + 2000u + 1u);
}

TEST(RoboSpriteVolleyTest, HitsLandAfterTheirDelayEvenWhenTheShooterHasMovedOn)
{
    Range r;
    r.shooterDef->shootHitDelay = 250;
    const uint32_t start = r.nextVolley();
    // The delay is added to each shot's own time: 301 + 250 = 551, 402 + 250 = 652 and 503 + 250 =
    // 753.
    EXPECT_EQ(r.timesOf(r.me() + "impact", 1000, start), (std::vector<int32_t>{551, 652, 753}));
    // Each hit's shot sound, positional within half the canvas width.
    Range heard;
    heard.shooterDef->shootHitDelay = 250;
    const uint32_t fired = heard.nextVolley();
    heard.weapon->sound = "shot";
    EXPECT_EQ(heard.timesOf(heard.me() + "sound shot 1 within 568", 1000, fired), (std::vector<int32_t>{551, 652, 753}));
    Range knocked;
    knocked.shooterDef->shootHitDelay = 250;
    const uint32_t begun = knocked.nextVolley();
    // 305 ms lies between the first shot at 301 and the second at 402, so exactly one hit is
    // pending when the knockback interrupts the volley. The 500 ms watched afterwards reach 805,
    // past 652 and 753, so the single entry also shows that the remaining shots were cancelled.
    knocked.rig.run(305, 1);
    knocked.shooter->changeState(RoboSprite::STATE_KNOCKBACK);
    // The first shot's hit is an engine callback: it survives the state change.
    EXPECT_EQ(knocked.timesOf(knocked.me() + "impact", 500, begun), (std::vector<int32_t>{551}));
}

TEST(RoboSpriteVolleyTest, ShootingSpeedScalesEveryInterval)
{
    // A positive attackSpeed shortens the intervals by that percentage and raises the animation
    // speed by the same share; 150 gives the results of 90, which shows the cap. For -90 the first
    // shot is due at 300 x 1.9 = 570 and seen at 571, then each interval of 190 takes 191 ms: 762
    // and 953.
    struct Case {
        int32_t attackSpeed;
        std::vector<int32_t> shots;
        const char* speed;
    };
    const Case cases[] = {
        // 300 x (1 - 0.9) is a hair below 30 and cut to 29.
        {90, {30, 40, 50}, "1.9"},
        {150, {30, 40, 50}, "1.9"},
        {-90, {571, 762, 953}, "0.09999999999999998"}, // 1 - 0.9
        {-50, {451, 602, 753}, "0.5"},
    };
    for (const Case& c : cases) {
        Range r;
        r.shooter->model->addStatusModifier(ability(SkillDef::ABILITY_ATTACK_SPEED, c.attackSpeed));
        r.rig.view.clear();
        const uint32_t start = r.nextVolley();
        EXPECT_TRUE(r.rig.view.has(r.me() + "anime shoot_start " + c.speed)) << c.attackSpeed;
        // A window shorter than the fastest cycle, which reloads at 190 %.
        EXPECT_EQ(r.timesOf(r.me() + "anime shoot_loop", 1000, start), c.shots) << c.attackSpeed;
    }
}

// The gain is paid when the volley closes and counts one interval more than there are shots, so
// zero shots still leave one interval. Fractions are cut at both steps: 77.7 becomes 77, and 77 x
// 1.5 = 115.5 becomes 115.
TEST(RoboSpriteVolleyTest, AVolleyWithoutShotsStillGainsTheGauge)
{
    Range r(200, 100, 0, 2000);
    const uint32_t start = r.nextVolley();
    const double sp = r.shooter->model->sp;
    EXPECT_TRUE(r.timesOf(r.me() + "anime shoot_loop", 800, start).empty());
    EXPECT_EQ(r.shooter->state, RoboSprite::STATE_IDLE);
    // (2000 + 1 x 100) x 0.037 = 77, x 150 %.
    EXPECT_DOUBLE_EQ(r.shooter->model->sp - sp, 115);
}

TEST(RoboSpriteVolleyTest, TheGaugeGainOfAVolleyFallsWithTheRobosOnTheGrid)
{
    Range r;
    // Four companions in the outer lanes bring the grid to five robos with the shooter, while its
    // own lane stays clear. One robo gives 150 % and five give 110 %; 88 x 1.1 = 96.8 is then cut
    // to 96.
    for (int32_t iy : {0, 2})
        for (int32_t ix : {1, 2})
            r.rig.settle(true, 20, ix, iy);
    ASSERT_EQ(r.rig.grid(true).getRoboNum(), 5);
    r.nextVolley();
    const double sp = r.shooter->model->sp;
    // 700 ms covers the volley's close at 604 ms, where the gauge is paid, and ends well before
    // the reload allows another volley.
    r.rig.run(700, 1);
    EXPECT_DOUBLE_EQ(r.shooter->model->sp - sp, 96); // 2400 x 0.037 = 88, x 110 %
}

TEST(RoboSpriteVolleyTest, SealedShotsAndMissingTargetsFireNothing)
{
    Range r;
    r.shooter->model->addStatusModifier(ability(SkillDef::ABILITY_ATTACKOFF, 0, SkillDef::FLAG_SHOOT));
    r.rig.run(5000);
    EXPECT_FALSE(r.rig.view.has(r.me() + "anime shoot_loop"));
    EXPECT_EQ(r.target->model->hp, r.target->model->getMaxHp());
    Range alone;
    // Emptying the target's cell leaves the shooter with nobody to aim at. It then waits in
    // SHOOT_READY instead of starting a volley, even after 5 s.
    alone.target->getSection().releaseRobo();
    alone.rig.run(5000);
    EXPECT_EQ(alone.shooter->state, RoboSprite::STATE_SHOOT_READY);
}

TEST(RoboSpriteVolleyTest, ReloadByRangeRateAndHurryUp)
{
    // The range rate divides the reload: 3000 at 50 % becomes 6000. The hurry-up arranger then
    // brings it to three tenths, 6000 to 1800 and 3000 to 900.
    struct Case {
        int32_t targetIx, targetIy;
        bool hurryUp;
        int32_t reload;
    };
    // Short range from the front row: depth sum 0 gives 100 %, depth sum 2 a lane off gives 50 %.
    const Case cases[] = {{0, 1, false, 3000}, {2, 0, false, 6000}, {2, 0, true, 1800}, {0, 1, true, 900}};
    for (const Case& c : cases) {
        Range r(200, 100, 3, 3000, c.hurryUp ? std::make_shared<strelltest::HurryUpArranger>() : nullptr);
        // The fixture already has a target at (0, 1), so a case with targetIx 0 keeps that one
        // whatever its targetIy. For other columns the old target is released first, and the
        // pointer must be replaced because setTarget below goes through it.
        if (c.targetIx != 0) {
            r.target->getSection().releaseRobo();
            r.target = r.rig.settle(false, 20, c.targetIx, c.targetIy);
        }
        r.shooter->setTarget(&r.target->getSection());
        EXPECT_EQ(r.shooter->calcReload(), c.reload) << c.targetIx << " " << c.hurryUp;
    }
    Range r(200, 100, 3, 3000);
    // Without a target there is no distance to rate, so the weapon's plain reload comes back.
    r.shooter->setTarget(nullptr);
    EXPECT_EQ(r.shooter->calcReload(), 3000);
}

TEST(RoboSpriteVolleyTest, AHitInIdleFlinchesOnceIn800Ms)
{
    // The 5000 ms reload keeps the shooter in IDLE for the whole test, which spends about 2300 ms
    // there; a new volley would otherwise break into the flinches being counted.
    Range r(200, 100, 3, 5000);
    r.nextVolley();
    ASSERT_TRUE(r.rig.runUntilState(*r.shooter, RoboSprite::STATE_IDLE, 2000, 1));
    r.rig.run(500, 1); // past the 450 ms before IDLE begins
    r.rig.view.clear();
    r.shooter->damaged(1, RoboSprite::DAMAGED_EFFECT_NORMAL);
    r.rig.frame(1);
    EXPECT_EQ(r.rig.view.count(r.me() + "anime knocked_start"), 1u);
    EXPECT_TRUE(r.rig.view.has(r.me() + "affect Crash 280"));
    r.rig.run(400, 1);
    // This hit comes 401 ms after the first, inside the 800 ms lock, so the count stays at 1. The
    // next one comes 901 ms after the first and flinches again. The view is not cleared in
    // between, so the counts are running totals.
    r.shooter->damaged(1, RoboSprite::DAMAGED_EFFECT_NORMAL);
    r.rig.run(300, 1);
    EXPECT_EQ(r.rig.view.count(r.me() + "anime knocked_start"), 1u);
    EXPECT_EQ(r.rig.view.count(r.me() + "anime idle_start"), 1u) << "the recovery 440 ms after";
    r.rig.run(200, 1);
    r.shooter->damaged(1, RoboSprite::DAMAGED_EFFECT_NORMAL);
    r.rig.frame(1);
    EXPECT_EQ(r.rig.view.count(r.me() + "anime knocked_start"), 2u);
    // Damage without an effect asks for no flinch.
    r.rig.run(900, 1);
    r.shooter->damaged(1, RoboSprite::DAMAGED_EFFECT_NONE);
    r.rig.frame(1);
    EXPECT_EQ(r.rig.view.count(r.me() + "anime knocked_start"), 2u);
}

TEST(RoboSpriteVolleyTest, KnockbackMotions)
{
    // Offsets are screen distances from the home position. Positive x is backwards for the
    // player's robos and forwards for the enemy's, so dx changes sign with the side; the sideways
    // knockbacks flip dy as well. For the MOST states param sets the reach: MOST_REAR with 1
    // matches the plain knockback's 80, and with 2 it covers 240.
    struct Case {
        uint32_t state;
        int32_t param;
        bool player;
        double dx, dy;
    };
    const Case cases[] = {
        {RoboSprite::STATE_KNOCKBACK, 0, true, 80, -8},
        {RoboSprite::STATE_KNOCKBACK, 0, false, -80, -8},
        {RoboSprite::STATE_KNOCKBACK_FRONT, 0, true, -80, 8},
        {RoboSprite::STATE_KNOCKBACK_RIGHT, 0, true, 8, 60},
        {RoboSprite::STATE_KNOCKBACK_RIGHT, 0, false, -8, -60},
        {RoboSprite::STATE_KNOCKBACK_LEFT, 0, true, 8, -60},
        {RoboSprite::STATE_KNOCKBACK_MOST_REAR, 1, true, 80, -8},
        {RoboSprite::STATE_KNOCKBACK_MOST_REAR, 2, true, 240, -36},
        {RoboSprite::STATE_KNOCKBACK_MOST_REAR, 2, false, -240, -36},
        {RoboSprite::STATE_KNOCKBACK_MOST_FRONT, 2, true, -240, 36},
        {RoboSprite::STATE_KNOCKBACK_MOST_RIGHT, 2, true, 8, 180},
        {RoboSprite::STATE_KNOCKBACK_MOST_RIGHT, 0, false, -4, -60},
        {RoboSprite::STATE_KNOCKBACK_MOST_LEFT, 2, false, -8, 180},
    };
    for (const Case& c : cases) {
        BattleFieldRig rig;
        rig.addRobo(10);
        RoboSprite* robo = rig.settle(c.player, 10, 1, 1);
        const double x = robo->centerX();
        const double y = robo->centerY();
        robo->changeState(c.state, 0, c.param);
        // At 440 ms the robo has reached its full offset but is still in the knockback state,
        // which ends at 450 ms. The next 20 ms cross that limit and start the walk home.
        rig.run(440, 1);
        EXPECT_NEAR(robo->centerX() - x, c.dx, 1e-9) << c.state << " " << c.param << " " << c.player;
        EXPECT_NEAR(robo->centerY() - y, c.dy, 1e-9) << c.state << " " << c.param << " " << c.player;
        EXPECT_EQ(robo->state, c.state);
        rig.run(20, 1);
        EXPECT_EQ(robo->state, RoboSprite::STATE_WALKHOMING);
        EXPECT_EQ(robo->stateTime, rig.now() + 290); // at 450 ms, 300 ms ahead
        ASSERT_TRUE(rig.runUntilState(*robo, RoboSprite::STATE_IDLE, 4000));
        EXPECT_TRUE(robo->isInHomePos());
    }
}

// The long knockback starts fast and slows down: the speed is 720 after 32 ms and half of that
// after 372 ms, still within the 450 ms of the state.
TEST(RoboSpriteVolleyTest, TheLongKnockbackMovesAtItsOwnSpeeds)
{
    BattleFieldRig rig;
    rig.addRobo(10);
    RoboSprite* robo = rig.settle(true, 10, 1, 1);
    robo->changeState(RoboSprite::STATE_KNOCKBACK_MOST_REAR, 0, 2);
    rig.frame(16);
    rig.frame(16);
    EXPECT_DOUBLE_EQ(robo->pathSpeed, 720);
    rig.run(340, 1);
    EXPECT_DOUBLE_EQ(robo->pathSpeed, 360);
}

TEST(RoboSpriteVolleyTest, WaysHome)
{
    // withinMs is an upper bound made of travel time plus slack. Walking 100 at 160 per second
    // takes 625 ms and allows 775; dashing at 480 takes 208 and allows 358.
    struct Case {
        uint32_t state;
        double away;
        int32_t withinMs;
    };
    const Case cases[] = {
        {RoboSprite::STATE_WALKHOMING, 100, 100 * 1000 / 160 + 150},
        {RoboSprite::STATE_DASHHOMING, 100, 100 * 1000 / 480 + 150},
        {RoboSprite::STATE_JUMPHOMING, 300, 600 + 400},
    };
    for (const Case& c : cases) {
        BattleFieldRig rig;
        rig.addRobo(10);
        RoboSprite* robo = rig.settle(true, 10, 1, 1);
        robo->x += c.away;
        const double startY = robo->y;
        robo->changeState(c.state);
        double highest = startY;
        const uint32_t from = rig.now();
        while (robo->state != RoboSprite::STATE_IDLE && rig.now() - from < 5000) {
            rig.frame(16);
            // Screen y grows downwards, so the highest point of the jump is the smallest y.
            highest = std::min(highest, robo->y);
        }
        EXPECT_LE(int32_t(rig.now() - from), c.withinMs) << c.state;
        EXPECT_TRUE(robo->isInHomePos()) << c.state;
        if (c.state == RoboSprite::STATE_JUMPHOMING) {
            EXPECT_LT(highest, startY - 10) << "the jump arcs up the screen";
            EXPECT_TRUE(rig.view.has("cue ShadowFadeOut 250"));
            EXPECT_TRUE(rig.view.has("anime back_finish"));
        }
    }
    // A jump that never meets its landing tests lands at 3500 ms.
    BattleFieldRig rig;
    rig.addRobo(10);
    RoboSprite* robo = rig.settle(true, 10, 1, 1);
    robo->x += 100;
    robo->changeState(RoboSprite::STATE_JUMPHOMING);
    rig.frame(16);
    robo->acceleration = {};
    robo->velocity = {0, 0.001};
    const uint32_t from = rig.now();
    for (int i = 0; i < 400 && robo->state == RoboSprite::STATE_JUMPHOMING; ++i) {
        // The velocity is set again before every frame, with the acceleration already zeroed, so
        // the robo hangs almost still and cannot come down by itself. The 400 frames of 10 ms
        // reach 4000 ms, enough for the 3500 ms limit to end the state first.
        robo->velocity = {0, 0.001};
        rig.frame(10);
    }
    EXPECT_NEAR(int32_t(rig.now() - from), 3500, 20);
}

TEST(RoboSpriteVolleyTest, ACrashReleasesItsDropsWhichPayOutOnArrival)
{
    BattleFieldRig rig;
    rig.addRobo(10);
    // Drops are set on the model before it enters the grid, which is why this test enters the robo
    // by hand and then waits 2000 ms for it to settle.
    auto m = rig.model(10);
    m->dropEnergy = 7;
    m->dropReward = 3;
    ASSERT_TRUE(rig.grid(false).enterRobo(m, 1, 1));
    RoboSprite* robo = rig.cell(false, 1, 1).getRobo();
    rig.run(2000);
    ASSERT_TRUE(robo->dropEnergySprite && robo->dropRewardSprite);
    // Zeroing hp directly bypasses the damage path; the crash is picked up by the frames that
    // follow.
    robo->model->hp = 0;
    ASSERT_TRUE(rig.runUntilState(*robo, RoboSprite::STATE_CRASH, 100, 1));
    const uint32_t crashed = robo->stateTime;
    rig.run(1100, 1);
    EXPECT_TRUE(rig.view.has("sound crash 0.7"));
    EXPECT_TRUE(rig.cell(false, 1, 1).isRoboAvailable());
    EXPECT_EQ(rig.battle->energy, 0);
    // These 20 ms cross the removal time, after which the cell no longer has the robo; the checks
    // from here on go through the cell, grid, battle and view.
    rig.run(20, 1);
    EXPECT_FALSE(rig.cell(false, 1, 1).isRoboAvailable()) << "removed 1100 ms into the crash";
    EXPECT_EQ(rig.grid(false).getRoboNum(), 0);
    EXPECT_NEAR(int32_t(rig.now() - crashed), 1110, 20);
    EXPECT_TRUE(rig.view.has("effect rob_dead"));
    rig.run(200);
    EXPECT_EQ(rig.battle->energy, 0) << "the energy is paid only when its drop arrives";
    rig.run(3000);
    EXPECT_EQ(rig.battle->energy, 7);
    // treasures goes up by one for a dropReward of 3, so it counts the drop and not its value.
    EXPECT_EQ(rig.battle->treasures, 1);
    EXPECT_EQ(rig.view.count("sound energy"), 2u);
}

TEST(RoboSpriteVolleyTest, AnEscapeLeavesOverItsEdgeWithoutDrops)
{
    BattleFieldRig rig;
    rig.addRobo(10);
    auto m = rig.model(10);
    m->dropEnergy = 7;
    ASSERT_TRUE(rig.grid(false).enterRobo(m, 1, 1));
    // Held, so that the robo can still be looked at once its cell has let it go.
    const std::shared_ptr<RoboSprite> robo = rig.cell(false, 1, 1).robo;
    rig.run(2000);
    // The escape is requested through the arranger by sequence number and changes the state at
    // once, but the first pose line appears only within the following 330 ms, hence the count of 0
    // before and 1 after.
    rig.battle->getArranger().escape(m->seqNo);
    EXPECT_EQ(robo->state, RoboSprite::STATE_ESCAPE);
    const uint32_t from = robo->stateTime;
    const std::string me = std::to_string(m->seqNo) + " ";
    EXPECT_EQ(rig.view.count(me + "anime psych_loop"), 0u);
    rig.run(330, 1);
    EXPECT_EQ(rig.view.count(me + "anime psych_loop"), 1u);
    rig.run(700, 1);
    EXPECT_TRUE(rig.view.has(me + "cue HiddenAtEscape"));
    EXPECT_TRUE(rig.view.has(me + "affect ParabolaYLow"));
    rig.run(500, 1);
    EXPECT_LT(robo->x, rig.cell(false, 1, 1).x - 100) << "leaving over the left edge";
    ASSERT_TRUE(rig.runUntilState(*robo, RoboSprite::STATE_NONE, 1000, 1));
    EXPECT_NEAR(int32_t(rig.now() - from), 2110, 20);
    EXPECT_FALSE(rig.cell(false, 1, 1).isRoboAvailable());
    // The extra 3 s exceed the time a crash's drops need to pay out, so energy still at 0 shows
    // that the escape released none.
    rig.run(3000);
    EXPECT_EQ(rig.battle->energy, 0);
    EXPECT_FALSE(rig.view.has("sound crash"));
}

TEST(RoboSpriteVolleyTest, WinnersRunOffTheField)
{
    BattleFieldRig rig;
    rig.addRobo(10);
    rig.addRobo(11).immovable = true;
    RoboSprite* runner = rig.settle(true, 10, 0, 0);
    RoboSprite* fixed = rig.settle(true, 11, 1, 1);
    // forwardOvercome answers whether the cell had a robo to send off: false for the empty cell
    // here, and false again at the end once the winner has left its cell.
    EXPECT_FALSE(rig.cell(true, 2, 2).forwardOvercome());
    EXPECT_TRUE(rig.cell(true, 0, 0).forwardOvercome());
    EXPECT_TRUE(rig.cell(true, 1, 1).forwardOvercome());
    EXPECT_EQ(runner->state, RoboSprite::STATE_OVERCOME);
    EXPECT_TRUE(rig.view.has("cue HiddenAtGameOver"));
    rig.run(1150);
    EXPECT_TRUE(runner->existsPathMotion());
    EXPECT_DOUBLE_EQ(runner->pathSpeed, 650);
    // An immovable winner has no run to make, so it fades out where it stands; both kinds end up
    // disposed.
    EXPECT_TRUE(fixed->isFading());
    rig.run(3000);
    EXPECT_TRUE(runner->disposed);
    EXPECT_TRUE(fixed->disposed);
    EXPECT_FALSE(rig.cell(true, 0, 0).isRoboAvailable());
    EXPECT_FALSE(rig.cell(true, 0, 0).forwardOvercome());
}

TEST(RoboSpriteVolleyTest, AboutTwoThirdsOfWinnersStartWithThePsychStartPose)
{
    int starts = 0;
    const int battles = 200;
    for (int seed = 1; seed <= battles; ++seed) {
        // A different seed per battle varies the roll, while the fixed range 1 to 200 makes the
        // outcome repeatable from run to run.
        BattleFieldRig rig{uint64_t(seed)};
        rig.addRobo(10);
        rig.settle(true, 10, 0, 0);
        rig.view.clear();
        rig.cell(true, 0, 0).forwardOvercome();
        rig.run(150);
        // Exactly one of the two opening lines must have appeared within 150 ms, so battles
        // without psych_start are those that went straight to the loop.
        ASSERT_EQ(rig.view.count("anime psych_start") + rig.view.count("anime psych_loop"), 1u);
        starts += int(rig.view.count("anime psych_start"));
    }
    // With 200 battles the standard error is about 0.034, so the tolerance of 0.1 is roughly three
    // of them: between about 110 and 150 starts pass.
    EXPECT_NEAR(double(starts) / battles, 0.65, 0.1);
}

} // namespace
