/*
 * Plays robos through their states on a simulated clock and checks when a state starts, what it
 * runs, what may interrupt it and what it leaves behind. Most tests use a Duel, one player robo
 * against one enemy, and replace the player's skill move with a function that records its calls.
 * Orders go in through the cell's useSkill, and the rig's frames then carry the robo through start
 * delay, waits, move and exit. Many expected times include a frame's length, because a wait is
 * over only on a frame strictly after it. The rig's view, HUD and report logs show side effects,
 * and tests clear the view where old entries would mislead.
 */
#include "support/BattleFieldRig.h"

#include "tav/battle/field/SkillMoveTable.h"
#include "tav/data/compati/AbilityDef.h"
#include "tav/data/compati/RoboAIParam.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"

#include "zokr/util/ZoNumber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tav;
using strelltest::BattleFieldRig;
using strelltest::ability;

namespace {

constexpr int32_t MOVE = 77; // a skill type whose move the tests define

// Each call of the move as "currentTime/lastTime"; `then` runs on every call.
void defineMove(std::vector<std::string>& calls, std::function<void(RoboSprite&, int32_t, int32_t)> then = {})
{
    // The move holds the vector by reference, so it must not run after the test's vector is gone;
    // `then` is copied in.
    SkillMoveTable::define(MOVE, [&calls, then](RoboSprite& robo, int32_t current, int32_t last) {
        calls.push_back(std::to_string(current) + "/" + std::to_string(last));
        // Calling an empty std::function throws, and tests that just count calls pass none.
        if (then)
            then(robo, current, last);
    });
}

// A player robo on (0, 1) and an enemy on (0, 1), both settled; the player's skill is of type MOVE.
struct Duel {
    // Both robos stand on (0, 1) of their own grid. The skill is given type MOVE before the player
    // is settled, and the move behind it can be supplied later through move().
    Duel()
    {
        skill = &rig.addSkill(2, SkillDef::TARGET_ENEMY, 1000, MOVE);
        playerDef = &rig.addRobo(10, 1000, 0, 1, 2);
        rig.addRobo(20, 1000, 0, 1, 1);
        player = rig.settle(true, 10, 0, 1);
        enemy = rig.settle(false, 20, 0, 1);
    }
    // Returns the cell's answer. 0 means accepted, which for a player robo covers an order that is
    // merely reserved.
    int32_t order() { return player->getSection().useSkill(enemy->getSection()); }
    // The robo looked its move up when it was built.
    void move(std::vector<std::string>& calls, std::function<void(RoboSprite&, int32_t, int32_t)> then = {})
    {
        // Define first, then find: the robo keeps the function it looked up earlier, so a new
        // table entry has no effect on it until the pointer is replaced by hand.
        defineMove(calls, std::move(then));
        player->skillStateFunc = SkillMoveTable::find(MOVE);
    }

    BattleFieldRig rig;
    SkillDef* skill;
    RoboDef* playerDef;
    RoboSprite* player;
    RoboSprite* enemy;
};

TEST(RoboSpriteStateTest, TheEntranceRunsInAlongAPathThenAims)
{
    BattleFieldRig rig;
    rig.addRobo(10);
    RoboSprite* robo = rig.enter(true, 10, 0, 1);
    EXPECT_EQ(robo->state, RoboSprite::STATE_MOVEON);
    // A player robo begins to the right of its cell, unseen and not yet counted as alive, and runs
    // home from there.
    EXPECT_DOUBLE_EQ(robo->x, rig.cell(true, 0, 1).x + 680);
    EXPECT_FALSE(robo->visible);
    EXPECT_FALSE(robo->isStateAlive());
    ASSERT_TRUE(rig.runUntilState(*robo, RoboSprite::STATE_PSYCH, 3000));
    EXPECT_TRUE(robo->isInHomePos());
    EXPECT_TRUE(rig.view.has("cue BarShown"));
    EXPECT_TRUE(rig.view.has("anime forward_start"));
    // 680 px at 540 px/s, then the 100 ms before PSYCH.
    EXPECT_NEAR(rig.now(), 1300, 40);
    // Reload 2000 gives an aim of 1000 ms and a wait of 100 ms before SHOOT_READY.
    const uint32_t psychAt = robo->stateTime;
    // Frames of 1 ms, because the check below is exact to the millisecond. It compares the start
    // times of the two states, not the moments at which the test noticed them.
    ASSERT_TRUE(rig.runUntilState(*robo, RoboSprite::STATE_SHOOT_READY, 3000, 1));
    EXPECT_EQ(robo->stateTime - psychAt, 1102u);
}

TEST(RoboSpriteStateTest, ASummonFadesInAtHome)
{
    BattleFieldRig rig;
    rig.addRobo(10);
    // Has to be set before the robo enters. With no summon animation to play, the entrance must
    // fall back to the idle one, as checked below.
    rig.view.missingLabels.insert("summon_start");
    SectionSprite& cell = rig.cell(false, 1, 1);
    // The second argument makes the entrance a summon, so the robo appears on its cell instead of
    // running in.
    ASSERT_TRUE(cell.enterRobo(rig.model(10), true));
    RoboSprite* robo = cell.getRobo();
    rig.frame(16);
    rig.frame(16);
    EXPECT_TRUE(robo->isInHomePos());
    EXPECT_TRUE(rig.view.has("anime idle_start"));
    EXPECT_LT(robo->alpha, 0.1);
    // 32 ms have passed, so this reaches 982 ms with the fade still on. Another 100 ms leads past
    // its end, which puts a full fade at about one second.
    rig.run(950);
    EXPECT_EQ(robo->state, RoboSprite::STATE_MOVEON);
    rig.run(100);
    EXPECT_EQ(robo->state, RoboSprite::STATE_PSYCH);
    EXPECT_DOUBLE_EQ(robo->alpha, 1);
}

TEST(RoboSpriteStateTest, ChangeStateRules)
{
    Duel d;
    RoboSprite& robo = *d.player;
    robo.changeState(RoboSprite::STATE_DAMAGED);
    int ran = 0;
    robo.addStateCallback(20, [&ran] { ++ran; });
    const uint32_t stateTime = robo.stateTime;
    // Entering the state again would restart its clock and throw away the callback added above, so
    // a repeated hit must not reset a flinch.
    robo.changeState(RoboSprite::STATE_DAMAGED);
    EXPECT_EQ(robo.stateTime, stateTime) << "the same state is not entered again";
    d.rig.run(32);
    EXPECT_EQ(ran, 1) << "nor are its callbacks dropped";
    robo.changeState(RoboSprite::STATE_CRASH);
    // A crashing robo cannot be called back into the fight by a late hit, order or timer; NONE is
    // still let through afterwards.
    for (uint32_t refused : {RoboSprite::STATE_IDLE, RoboSprite::STATE_DAMAGED, RoboSprite::STATE_DASHHOMING,
                             RoboSprite::STATE_KNOCKBACK, RoboSprite::STATE_ESCAPE}) {
        robo.changeState(refused);
        EXPECT_EQ(robo.state, RoboSprite::STATE_CRASH) << refused;
    }
    robo.changeState(RoboSprite::STATE_NONE);
    EXPECT_EQ(robo.state, RoboSprite::STATE_NONE);
    d.enemy->changeState(RoboSprite::STATE_ESCAPE);
    // An escape is kept in the same way, even against the victory pose.
    d.enemy->changeState(RoboSprite::STATE_OVERCOME);
    EXPECT_EQ(d.enemy->state, RoboSprite::STATE_ESCAPE);
    // A negative delay starts at once rather than some 49 days later.
    d.player->state = RoboSprite::STATE_IDLE;
    // Times are unsigned 32-bit milliseconds, so -500 taken as it is would become 2^32 - 500. The
    // delay is held at 0 instead, and the state starts now, not 500 ms ago.
    d.player->changeState(RoboSprite::STATE_DAMAGED, -500);
    EXPECT_EQ(d.player->stateTime, d.rig.now());
}

// The state's clock reads 16, 32, 48 and 88 ms over the frames below. The callbacks are added at
// 16; "a" runs at 32 and adds "c", which runs at 48. The ones with 50 ms are due by 88, where "b"
// and "d" run in the order they were added.
TEST(RoboSpriteStateTest, StateFunctionsAndCallbacksFollowTheFrames)
{
    Duel d;
    std::vector<std::string> order;
    std::vector<std::string> calls;
    d.move(calls, [&](RoboSprite& robo, int32_t, int32_t last) {
        // `last` is 0 on the first call alone, so the callbacks are added once.
        if (last != 0)
            return;
        robo.addStateCallback(50, [&] { order.push_back("b"); });
        // The callback runs after this call has returned, so it captures the robo itself and not
        // the call's parameter.
        robo.addStateCallback(0, [&, &robo = robo] {
            order.push_back("a");
            // Added during the pass: due at once, but waits for the next pass.
            robo.addStateCallback(-1, [&] { order.push_back("c"); });
        });
        robo.addStateCallback(50, [&, &robo = robo] {
            order.push_back("d");
            // Changing the state from inside a callback drops the callbacks still waiting, while
            // the pass over them is under way.
            robo.changeState(RoboSprite::STATE_DAMAGED);
        });
        // Due together with "b" and "d", but "d" has left the state before its turn comes.
        robo.addStateCallback(50, [&] { order.push_back("never"); });
    });
    ASSERT_EQ(d.order(), 0);
    // Exactly 100 ms is not enough: the state starts on a frame past its start time.
    d.rig.frame(100);
    EXPECT_TRUE(calls.empty()) << "the 100 ms delay has not passed";
    d.rig.frame(16);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "16/0");
    EXPECT_TRUE(order.empty()) << "callbacks are due strictly after their time";
    d.rig.frame(16);
    EXPECT_EQ(order, (std::vector<std::string>{"a"}));
    EXPECT_EQ(calls.back(), "32/16");
    d.rig.frame(16);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c"}));
    d.rig.frame(40);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "b", "d"}));
    EXPECT_EQ(d.player->state, RoboSprite::STATE_DAMAGED);
    d.rig.view.clear();
    // Long enough for the dropped callback to show itself if it had survived the change.
    d.rig.run(200);
    EXPECT_EQ(order.size(), 4u);
    EXPECT_TRUE(d.rig.view.has("anime knocked_start"));
}

TEST(RoboSpriteStateTest, AChangeWithoutDelayRunsItsStateOnTheNextFrame)
{
    Duel d;
    std::vector<std::string> calls;
    d.move(calls, [](RoboSprite& robo, int32_t current, int32_t) {
        if (current >= 32)
            robo.changeState(RoboSprite::STATE_DAMAGED);
    });
    ASSERT_EQ(d.order(), 0);
    // The limit on frames ends the test should the state never come.
    for (int i = 0; i < 100 && d.player->state != RoboSprite::STATE_DAMAGED; ++i) {
        // Cleared before each frame, so after the loop the log holds the frame of the change
        // alone. The missing animation then shows that the new state did not run within that
        // frame.
        d.rig.view.clear();
        d.rig.frame(16);
    }
    ASSERT_EQ(d.player->state, RoboSprite::STATE_DAMAGED);
    EXPECT_FALSE(d.rig.view.has("knocked_start"));
    d.rig.view.clear();
    d.rig.frame(16);
    EXPECT_TRUE(d.rig.view.has("knocked_start"));
}

TEST(RoboSpriteStateTest, APlayerOrderThatCannotStartIsReservedUntilItCan)
{
    Duel d;
    std::vector<std::string> calls;
    d.move(calls);
    // The enemy aims a skill at the player's cell, which keeps the player from starting its own.
    d.enemy->addSkillTarget(&d.player->getSection());
    // The order is accepted although the skill cannot start. Its time is noted in
    // skillReservingTime, where -1 stands for no reservation.
    ASSERT_EQ(d.order(), 0);
    EXPECT_EQ(d.player->skillReservingTime, int64_t(d.rig.now()));
    // While one order is waiting, a second is turned away and the first stays.
    EXPECT_EQ(d.player->getSection().useSkill(d.enemy->getSection()), -2);
    // Well short of the 5000 ms after which a reservation is given up.
    d.rig.run(1000);
    EXPECT_NE(d.player->state, RoboSprite::STATE_SKILL);
    // Removes the obstacle. The waiting order is tried again as frames pass, so one frame is
    // enough to start it.
    d.enemy->clearSkillTargets();
    d.rig.frame();
    EXPECT_EQ(d.player->state, RoboSprite::STATE_SKILL);
    EXPECT_EQ(d.player->skillReservingTime, -1);
}

TEST(RoboSpriteStateTest, AReservationGivesUpAfter5000MsOrWhenItsTargetIsLost)
{
    {
        Duel d;
        d.enemy->addSkillTarget(&d.player->getSection());
        const uint32_t start = d.rig.now();
        ASSERT_EQ(d.order(), 0);
        // With 10 ms frames the limit is first exceeded at 5010, since 5000 itself still counts as
        // waiting. The 8000 ms bound keeps the loop finite if the reservation is never dropped.
        while (d.player->skillReservingTime >= 0 && d.rig.now() - start < 8000)
            d.rig.frame(10);
        EXPECT_EQ(d.rig.now() - start, 5010u);
        EXPECT_FALSE(d.player->hasSkillTarget());
        EXPECT_TRUE(d.rig.view.has("cue NoTargetBalloon"));
        EXPECT_NE(d.player->state, RoboSprite::STATE_SKILL);
    }
    {
        Duel d;
        d.enemy->addSkillTarget(&d.player->getSection());
        ASSERT_EQ(d.order(), 0);
        d.rig.run(500);
        // The robo still stands on its cell, so the reservation has to look for a living robo and
        // not just for an occupied cell.
        d.enemy->model->hp = 0; // the target cell keeps no living robo
        d.rig.run(100);
        EXPECT_EQ(d.player->skillReservingTime, -1);
        EXPECT_FALSE(d.player->hasSkillTarget());
    }
}

// Unlike a player's order, an enemy's is not kept for later. It is refused with -10 and its target
// is dropped, so the order has to be given anew once the way is clear.
TEST(RoboSpriteStateTest, AnEnemyOrderThatCannotStartIsRefused)
{
    Duel d;
    d.player->addSkillTarget(&d.enemy->getSection());
    SectionSprite& enemyCell = d.enemy->getSection();
    EXPECT_EQ(enemyCell.useSkill(d.player->getSection()), -10);
    EXPECT_FALSE(d.enemy->hasSkillTarget());
    d.player->clearSkillTargets();
    EXPECT_EQ(enemyCell.useSkill(d.player->getSection()), 0);
    EXPECT_EQ(d.enemy->state, RoboSprite::STATE_SKILL);
    // An enemy's skill starts 500 ms after the order, against 100 ms for a player's, with the
    // skill's name on show from the moment of the order.
    EXPECT_EQ(d.enemy->stateTime, d.rig.now() + 500);
    EXPECT_TRUE(d.rig.view.has("cue SkillNameBalloonShown"));
}

TEST(RoboSpriteStateTest, ChargeAndCounterWaitsShareOneClock)
{
    struct Case {
        int32_t charge, counterWait;
        int32_t firstCall; // ms after the state's start delay, at 10 ms frames
    };
    // The longer wait decides, not the sum: 300 and 500 give 510, where waiting one after the
    // other would give 810. The extra 10 is the first frame past the wait.
    const Case cases[] = {{0, 0, 10}, {300, 0, 310}, {0, 400, 410}, {300, 500, 510}, {500, 300, 510}};
    for (const Case& c : cases) {
        Duel d;
        // The enemy holds its fire: a hit would trigger the counter early.
        d.enemy->model->addStatusModifier(strelltest::ability(SkillDef::ABILITY_ATTACKOFF, 0, SkillDef::FLAG_SHOOT));
        d.skill->charge = int16_t(c.charge);
        d.skill->counterWait = int16_t(c.counterWait);
        std::vector<std::string> calls;
        uint32_t firstAt = 0;
        // Notes the time of the move's first call, the one with `last` at 0.
        d.move(calls, [&](RoboSprite&, int32_t, int32_t last) {
            if (last == 0)
                firstAt = d.rig.now();
        });
        d.rig.frame(10);
        const uint32_t ordered = d.rig.now();
        ASSERT_EQ(d.order(), 0);
        d.rig.run(2000, 10);
        // The 100 taken off is the start delay of a player's skill, which passes before either
        // wait begins.
        EXPECT_EQ(int32_t(firstAt - ordered) - 100, c.firstCall) << c.charge << " " << c.counterWait;
        // The counter pose is for a skill that waits without charging; with a charge it is not
        // shown, even when the counter wait is the longer one.
        EXPECT_EQ(d.rig.view.has("counter_start"), c.charge == 0 && c.counterWait > 0);
    }
}

TEST(RoboSpriteStateTest, AHitDuringTheChargeTriggersTheCounter)
{
    Duel d;
    d.skill->charge = 300;
    d.skill->counterWait = 1000;
    // A second enemy on another cell, so that a change of target can be told from the target first
    // ordered.
    RoboSprite* attacker = d.rig.settle(false, 20, 1, 2);
    std::vector<std::string> calls;
    d.move(calls);
    ASSERT_EQ(d.order(), 0);
    // 100 ms of start delay and 100 ms into the wait, which would otherwise last the full 1000.
    d.rig.run(200);
    EXPECT_TRUE(calls.empty());
    EXPECT_GT(d.player->stateWaitingTime, 0);
    // The hit ends what is left of both waits and turns the skill on whoever struck, so the move
    // is called on the very next frame.
    d.player->checkCounter(attacker->getSection());
    EXPECT_TRUE(d.player->isStateCounter());
    EXPECT_EQ(d.player->skillTargets.front(), &attacker->getSection());
    d.rig.frame();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(d.player->doCounter);
}

TEST(RoboSpriteStateTest, TheSkillStartSpendsTheGaugeAndLeavingItRefundsOnlyAMissedSkill)
{
    struct Case {
        int32_t hit;
        bool rotates;
        double sp;
    };
    // The refund asks for a count of exactly 0, a skill that struck and hit nobody. At -1 no
    // strike was made, and a robo that rotates its skills gets nothing back even on a miss. The
    // refund is 990 whatever the gauge held before, here 700.
    const Case cases[] = {{0, false, 990}, {-1, false, 0}, {2, false, 0}, {0, true, 0}};
    for (const Case& c : cases) {
        Duel d;
        if (c.rotates) {
            d.playerDef->ai = std::make_shared<RoboAIParam>();
            d.playerDef->ai->rotationSkills = true;
        }
        std::vector<std::string> calls;
        d.move(calls, [&](RoboSprite& robo, int32_t current, int32_t) {
            // Leaves the skill 100 ms into the move, after the check at 60 ms that the gauge is
            // already spent.
            if (current >= 100) {
                robo.skillTargetHit = c.hit;
                robo.changeState(RoboSprite::STATE_DASHHOMING);
            }
        });
        d.player->model->sp = 700;
        ASSERT_EQ(d.order(), 0);
        // 100 ms of start delay and 60 ms of the move. The gauge goes at the start of the skill,
        // not at its end or at a hit.
        d.rig.run(160);
        EXPECT_EQ(d.player->model->sp, 0);
        EXPECT_EQ(d.player->skillReady, RoboSprite::SKILLREADY_NONE);
        EXPECT_EQ(d.rig.hud.linesOf("skillChain"), std::vector<std::string>{"skillChain 0"});
        d.rig.run(200);
        EXPECT_NE(d.player->state, RoboSprite::STATE_SKILL);
        EXPECT_DOUBLE_EQ(d.player->model->sp, c.sp) << c.hit << " " << c.rotates;
        EXPECT_FALSE(d.player->hasSkillTarget());
    }
}

// No move is supplied, so the skill has nothing to run. It must report this and let go of the
// robo, which would otherwise stay in its skill state; the gauge is not given back.
TEST(RoboSpriteStateTest, ASkillWithoutAMoveDashesHomeWithItsGaugeSpent)
{
    Duel d;
    d.player->model->sp = 500;
    ASSERT_EQ(d.order(), 0);
    d.rig.run(200);
    EXPECT_EQ(d.player->model->sp, 0);
    ASSERT_FALSE(d.rig.reports.empty());
    // The number in this text is the value of MOVE and has to change with it.
    EXPECT_NE(d.rig.reports[0].find("no move for skill type 77"), std::string::npos);
    EXPECT_NE(d.rig.reports[0].find("[RoboModel] "), std::string::npos);
    EXPECT_NE(d.rig.reports[0].find(" - 261"), std::string::npos);
    EXPECT_TRUE(d.rig.runUntilState(*d.player, RoboSprite::STATE_IDLE, 1000));
}

TEST(RoboSpriteStateTest, ARoboTargetedByAnotherSkillCannotStartItsOwn)
{
    // Each obstacle is removed again and the answer checked before the next one, so a refusal
    // comes from the one just added.
    Duel d;
    std::vector<std::string> calls;
    d.move(calls);
    SectionSprite& playerCell = d.player->getSection();
    d.player->setSkillTarget(&d.enemy->getSection());
    EXPECT_TRUE(d.player->canStartSkill());
    d.enemy->setSkillTarget(&playerCell);
    EXPECT_FALSE(d.player->canStartSkill());
    d.enemy->clearSkillTargets();
    EXPECT_TRUE(d.player->canStartSkill());
    // A target held by another robo's running skill waits without limit.
    RoboSprite* holder = d.rig.settle(true, 10, 2, 2);
    d.enemy->getSection().beginSkillPossessed(*holder);
    // The claim on the cell counts while its holder is in its skill state. As soon as the holder
    // is idle it no longer blocks, though the claim itself has not been ended.
    holder->state = RoboSprite::STATE_SKILL;
    EXPECT_FALSE(d.player->canStartSkill());
    holder->state = RoboSprite::STATE_IDLE;
    EXPECT_TRUE(d.player->canStartSkill());
    d.player->stopTime(d.rig.now() + 1000);
    EXPECT_FALSE(d.player->canStartSkill());
}

TEST(RoboSpriteStateTest, LaneBingoGivesGaugeEveryPeriod)
{
    struct Place {
        int32_t ix, iy, id;
    };
    // A gain is a base times a percentage. The base is 40 for two alike side by side and 70 for
    // three; the percentage falls as the grid fills, from 140 with two robos over 130 with three
    // to 70 with nine. Two alike in different lanes earn nothing.
    struct Case {
        std::vector<Place> robos; // robo 101 at (0, 0) is watched
        double gain;
    };
    const std::vector<Place> others = {{0, 1, 103}, {1, 1, 104}, {2, 1, 105}, {0, 2, 106}, {1, 2, 107}, {2, 2, 108}};
    // The first lane holds 101, 101 and the chosen third robo. The other six are all different, so
    // no other lane adds a bingo.
    auto grid = [&](int32_t third) {
        std::vector<Place> all = {{0, 0, 101}, {1, 0, 101}, {2, 0, third}};
        all.insert(all.end(), others.begin(), others.end());
        return all;
    };
    const Case cases[] = {
        {{{0, 0, 101}, {1, 0, 101}}, 56},              // 40 x 140 %
        {grid(102), 28},                               // 40 x 70 % with nine robos
        {grid(101), 49},                               // 70 x 70 %
        {{{0, 0, 101}, {1, 0, 101}, {2, 0, 101}}, 91}, // 70 x 130 %
        {{{0, 0, 101}, {1, 1, 101}}, 0},
    };
    for (const Case& c : cases) {
        BattleFieldRig rig;
        for (int32_t id = 101; id <= 108; ++id)
            rig.addRobo(id);
        for (const Place& p : c.robos)
            ASSERT_TRUE(rig.enter(true, p.id, p.ix, p.iy));
        // Lets the entrances finish before the gauge is read. The next 2000 ms hold a single
        // payment, so the difference is one gain and not a sum of several.
        rig.run(3000);
        RoboSprite* watched = rig.cell(true, 0, 0).getRobo();
        const double before = watched->model->sp;
        rig.run(2000);
        EXPECT_DOUBLE_EQ(watched->model->sp - before, c.gain) << c.robos.size();
    }
}

TEST(RoboSpriteStateTest, LineBingoHealsEveryPeriod)
{
    struct Case {
        int32_t same;
        int32_t heal;
    };
    // (1 + 0.05 x 20) x 4 x cost 100 x 0.008 or 0.014.
    const Case cases[] = {{2, 6}, {3, 11}};
    for (const Case& c : cases) {
        BattleFieldRig rig;
        rig.addRobo(10).cost = 100;
        rig.addRobo(20).cost = 100;
        std::vector<RoboSprite*> line;
        // One robo per lane at the same ix makes a line. The first `same` of them are robo 10 and
        // the rest robo 20, so the watched line[0] belongs to the matching ones in both cases.
        for (int32_t iy = 0; iy < 3; ++iy) {
            auto m = rig.battle->makeModel();
            m->setup(iy < c.same ? 10 : 20, 0, -1, 0, -1, 20, 20);
            rig.grid(true).enterRobo(m, 0, iy);
            line.push_back(rig.cell(true, 0, iy).getRobo());
        }
        rig.run(3000);
        // Lowered so the healing has room; at full hit points nothing would show.
        line[0]->model->hp = 500;
        rig.run(2000);
        // The common part is 2 x 4 x 100 = 800. Times 0.008 that is 6.4 and times 0.014 it is
        // 11.2, both cut to whole points.
        EXPECT_EQ(line[0]->model->hp, 500 + c.heal);
    }
}

TEST(RoboSpriteStateTest, ADeadRoboCrashesAtHomeOrAfterTheWatchdog)
{
    {
        Duel d;
        // The hit points are set directly, with no hit and no flinch, so the robo's own frame has
        // to notice that it is dead.
        d.enemy->model->hp = 0;
        d.rig.frame(16);
        EXPECT_EQ(d.enemy->state, RoboSprite::STATE_CRASH);
        EXPECT_EQ(d.enemy->stateTime, d.rig.now() + 10);
    }
    {
        Duel d;
        std::vector<std::string> calls;
        d.move(calls); // never ends
        ASSERT_EQ(d.order(), 0);
        d.rig.run(200);
        d.player->model->hp = 0;
        // A dead robo in the middle of its skill is left to finish. This stops just short of the
        // 10000 ms allowed, and the 300 ms below go past it.
        d.rig.run(9900);
        EXPECT_EQ(d.player->state, RoboSprite::STATE_SKILL);
        d.rig.run(300);
        EXPECT_EQ(d.player->state, RoboSprite::STATE_CRASH);
        // One report in total, not one for each frame since the limit passed.
        ASSERT_EQ(d.rig.reports.size(), 1u);
        // Compares the first line and ignores what follows it. The 261 is STATE_SKILL as a number,
        // and the coordinates go through toText so both sides are written in the same format.
        EXPECT_EQ(d.rig.reports[0].substr(0, d.rig.reports[0].find('\n')),
                  "waitForCrash too long. robo:10, skill:2, state:261, inHomePos:true, x:"
                      + zokr::ZoNumber::toText(d.player->x) + ", y:" + zokr::ZoNumber::toText(d.player->y)
                      + ", hp:0");
    }
    {
        Duel d;
        // At home a dead robo crashes at once; 100 px off it has to wait.
        d.player->x += 100;
        d.player->model->hp = 0;
        d.rig.frame(16);
        EXPECT_NE(d.player->state, RoboSprite::STATE_CRASH) << "more than 67 px from home";
    }
}

TEST(RoboSpriteStateTest, TimeStopFreezesOnlyActableStatesAndLetsTheModelRun)
{
    Duel d;
    d.player->model->hp = 800;
    // A negative value turns damage over time into healing. The robo starts below its full 1000 so
    // that the healing can be seen.
    d.player->model->addStatusModifier(ability(SkillDef::ABILITY_DAMAGE_ON_TIME, -50));
    const uint32_t state = d.player->state;
    // Takes a point on the clock, not a length, hence the now() in the sum.
    d.rig.grid(true).stopTime(d.rig.now() + 3000);
    EXPECT_TRUE(d.rig.view.has("cue TimeStopShown"));
    d.rig.run(2900);
    EXPECT_EQ(d.player->state, state);
    EXPECT_GT(d.player->model->hp, 800) << "healing over time goes on";
    d.rig.run(200);
    EXPECT_FALSE(d.player->isTimeStopped());
    EXPECT_TRUE(d.rig.view.has("cue TimeStopHidden"));
    EXPECT_EQ(d.player->timeStoppedTime, 0u);

    // A robo in a state that is not actable goes on until it reaches one.
    d.enemy->changeState(RoboSprite::STATE_DAMAGED);
    d.rig.grid(false).stopTime(d.rig.now() + 2000);
    // Time for the flinch to run out inside the stop. The robo then reaches IDLE, which can be
    // frozen, and is held there.
    d.rig.run(600);
    EXPECT_EQ(d.enemy->state, RoboSprite::STATE_IDLE);
    const uint32_t frozenAt = d.enemy->stateTime;
    d.rig.run(1000);
    EXPECT_EQ(d.enemy->state, RoboSprite::STATE_IDLE);
    // An unchanged start time shows that it stayed in the same IDLE and did not leave and come
    // back.
    EXPECT_EQ(d.enemy->stateTime, frozenAt);
}

TEST(RoboSpriteStateTest, AnEscapeTimerStandsStillDuringATimeStop)
{
    for (bool stopped : {false, true}) {
        BattleFieldRig rig;
        rig.addRobo(10);
        auto m = rig.battle->makeModel();
        // The last argument is the escape time in seconds; 3 gives the 3000 ms expected below.
        m->setup(10, 0, -1, 0, -1, 0, 0, 0, 0, 0, 0, 0, 3);
        rig.grid(false).enterRobo(m, 1, 1);
        RoboSprite* robo = rig.cell(false, 1, 1).getRobo();
        // The timer counts from the robo's first living frame.
        ASSERT_TRUE(rig.runUntilState(*robo, RoboSprite::STATE_PSYCH, 3000, 10));
        const uint32_t alive = rig.now();
        if (stopped)
            rig.grid(false).stopTime(rig.now() + 1000);
        ASSERT_TRUE(rig.runUntilState(*robo, RoboSprite::STATE_ESCAPE, 6000, 10));
        // The stop of 1000 ms is added in full, 3000 + 1000 = 4000. The 20 ms allowed are two
        // frames of 10 ms.
        EXPECT_NEAR(int32_t(rig.now() - alive), stopped ? 4000 : 3000, 20) << stopped;
        EXPECT_TRUE(m->escaped);
    }
}

TEST(RoboSpriteStateTest, AFullGaugeArmsTheSkillThroughTheReadyPose)
{
    Duel d;
    d.player->model->sp = 999;
    // 999 + 5 is held at 1000. Filling the gauge is not enough to use the skill: it is only
    // JUST_FULL until the robo has gone through its ready pose.
    d.player->addSp(5);
    EXPECT_EQ(d.player->skillReady, RoboSprite::SKILLREADY_JUST_FULL);
    EXPECT_DOUBLE_EQ(d.player->model->sp, 1000);
    // Through another state, so that IDLE begins anew.
    d.player->changeState(RoboSprite::STATE_DAMAGED);
    d.player->changeState(RoboSprite::STATE_IDLE);
    ASSERT_TRUE(d.rig.runUntilState(*d.player, RoboSprite::STATE_SKILL_READY, 1000, 10));
    const uint32_t from = d.player->stateTime;
    // The skill is armed partway through the pose, between 780 and 820 ms, not when the pose
    // begins or ends.
    d.rig.run(780, 10);
    EXPECT_EQ(d.player->skillReady, RoboSprite::SKILLREADY_JUST_FULL);
    d.rig.run(40, 10);
    EXPECT_EQ(d.player->skillReady, RoboSprite::SKILLREADY_ALREADY);
    EXPECT_TRUE(d.rig.view.has("cue AuraShown"));
    EXPECT_TRUE(d.rig.view.has("sound charge 1"));
    ASSERT_TRUE(d.rig.runUntilState(*d.player, RoboSprite::STATE_SHOOT_READY, 3000, 10));
    // At 1300 ms, then the reload less 1000 ms.
    EXPECT_EQ(d.player->stateTime - from, 1320u + 1000u);
    EXPECT_TRUE(d.rig.view.has("cue SkillReadyShown 1"));
}

TEST(RoboSpriteStateTest, TheSkillTargetList)
{
    Duel d;
    RoboSprite& robo = *d.player;
    SectionSprite& a = d.rig.cell(false, 0, 0);
    SectionSprite& b = d.rig.cell(false, 1, 1);
    SectionSprite& c = d.rig.cell(false, 2, 2);
    robo.setSkillTarget(&a);
    robo.addSkillTarget(&b);
    robo.addSkillTarget(&c);
    a.beginSkillPossessed(robo);
    // A call for a cell that is not in the list therefore still costs a target, here c, so callers
    // should be sure of the cell they pass.
    robo.removeSkillTarget(&d.rig.cell(false, 2, 0)); // not listed: the last entry goes
    EXPECT_EQ(robo.skillTargets, (std::vector<SectionSprite*>{&a, &b}));
    robo.removeSkillTarget(&a);
    EXPECT_EQ(robo.skillTargets, (std::vector<SectionSprite*>{&b}));
    EXPECT_TRUE(a.skillPossessor.expired()) << "its claim by this robo ends";
    robo.removeSkillTarget(nullptr);
    robo.switchFrontSkillTarget(&c);
    EXPECT_EQ(robo.skillTargets, (std::vector<SectionSprite*>{&c}));
    robo.skillReservingTime = d.rig.now();
    // Clearing also cancels a waiting order, which would otherwise be left without a target.
    robo.clearSkillTargets();
    EXPECT_FALSE(robo.hasSkillTarget());
    EXPECT_EQ(robo.skillReservingTime, -1);
    // On an empty list there is no last entry to drop, and the call does nothing.
    robo.removeSkillTarget(&a);
    EXPECT_FALSE(robo.hasSkillTarget());

    // A covering robo takes the strike, while the list still judges the cell it holds.
    RoboSprite* behind = d.rig.settle(false, 20, 1, 1);
    robo.setSkillTarget(&behind->getSection());
    EXPECT_EQ(robo.getSkillTarget(), &behind->getSection());
    // The covering enemy stands at (0, 1), in front of the listed robo at (1, 1). getSkillTarget
    // gives the cell to strike, while isSkillTargetLost and containsSkillTarget keep to the listed
    // one.
    d.enemy->model->addStatusModifier(strelltest::ability(SkillDef::ABILITY_COVER, 0));
    EXPECT_EQ(robo.getSkillTarget(), &d.enemy->getSection());
    EXPECT_FALSE(robo.isSkillTargetLost());
    EXPECT_TRUE(robo.containsSkillTarget(&behind->getSection()));
}

} // namespace
