/*
 * Runs single skill moves on a small battlefield step by step and checks when robos are hit, how
 * much HP they lose and which state the user ends in. A case sets up the skill, places the user
 * and the other robos, gives the order, and then advances the rig by time or until a given line
 * shows up in the recorded view. Clock, user and view log belong to the rig, so a case builds its
 * own and nothing carries over. Hit times are in ms of the move, compared with 2 ms of slack.
 */
#include "support/SkillFieldRig.h"

#include "tav/battle/HeadlessBattle.h"
#include "tav/battle/field/SectionGroup.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

using namespace tav;
using strelltest::SkillFieldRig;

namespace {

using S = SkillDef;

// Takes the place of the battle's arranger and counts card destructions instead of doing them, so
// a test can tell one call per move from one call per shell.
struct CardCount : BattleArranger {
    void destroyCards(int32_t, int32_t, bool) override { ++calls; }
    int calls = 0;
};

// The move times at which each robo's HP fell, until the user leaves its skill.
std::vector<std::vector<int32_t>> hitTimes(SkillFieldRig& m, const std::vector<RoboSprite*>& robos, int limit = 8000)
{
    std::vector<std::vector<int32_t>> times(robos.size());
    // The limit ends the loop if the move hangs, so a broken move shows up as a failed check and
    // not as an endless test.
    for (int i = 0; i < limit && m.user->state == RoboSprite::STATE_SKILL; ++i) {
        // HP is copied before the frame and compared after it, so two hits in the same frame make
        // one entry. A rise in HP would be recorded too, since only a difference is tested.
        std::vector<int32_t> before;
        for (RoboSprite* robo : robos)
            before.push_back(robo->model->hp);
        m.rig.frame(1);
        for (size_t k = 0; k < robos.size(); ++k)
            if (robos[k]->model->hp != before[k])
                times[k].push_back(m.elapsed());
    }
    return times;
}

TEST(SkillMovesVolleyTest, TheBombingRunHitsAt100300And500AfterTheDrop)
{
    struct Case {
        int32_t targetDepth;
        std::vector<int32_t> behind;     // depths of the other robos of the lane
        std::vector<int32_t> hitAfter;   // ms after the drop, per robo: the target, then the others
    };
    // A robo is hit 100 ms after the drop, plus 200 ms for each row it stands behind the target.
    // With the target at depth 0, a robo at depth 2 gets 100 + 2 * 200 = 500, whether or not depth
    // 1 is filled. -1 means that no hit is expected.
    const Case cases[] = {
        {0, {2}, {100, 500}},      // the empty middle cell does not stop the rear-rear hit
        {0, {1, 2}, {100, 300, 500}},
        {2, {0, 1}, {100, -1, -1}}, // nothing behind the rear row
    };
    for (const Case& c : cases) {
        SkillFieldRig m(S::TYPE_BOMBARDMENT);
        m.skill->shell = "bomb";
        m.useAt(1, 1);
        std::vector<RoboSprite*> robos{m.foe(c.targetDepth, 1)};
        for (int32_t d : c.behind)
            robos.push_back(m.foe(d, 1));
        m.order(*robos[0]);
        // hitTimes goes on from this moment but reports times since the start of the move, so the
        // drop time is subtracted below to get the delay.
        const int32_t drop = m.until("effect shell_bomb");
        ASSERT_GT(drop, 200);
        const auto times = hitTimes(m, robos);
        for (size_t k = 0; k < robos.size(); ++k) {
            if (c.hitAfter[k] < 0) {
                EXPECT_TRUE(times[k].empty()) << c.targetDepth << " robo " << k;
                continue;
            }
            ASSERT_EQ(times[k].size(), 1u) << c.targetDepth << " robo " << k;
            EXPECT_NEAR(times[k][0] - drop, c.hitAfter[k], 2) << c.targetDepth << " robo " << k;
        }
        EXPECT_EQ(m.user->state, RoboSprite::STATE_JUMPHOMING) << "back from beyond its own edge";
        EXPECT_EQ(m.user->y, -100);
    }
}

TEST(SkillMovesVolleyTest, TheStealthBomberTurnsRoundUnseenAndBackBeforeItJumpsHome)
{
    SkillFieldRig m(S::TYPE_STEALTH_BOMBARDMENT);
    m.skill->shell = "bomb";
    m.useAt(1, 1);
    RoboSprite* foe = m.foe(0, 1);
    m.order(*foe);
    const std::string me = m.me();
    // Set up at 200, faded out over 250 ms from 350 on.
    EXPECT_NEAR(m.until(me + "cue TurnedRound 1"), 200 + 350 + 250, 2);
    const int32_t back = m.until(me + "cue TurnedRound 0");
    ASSERT_GT(back, 800);
    EXPECT_EQ(m.user->state, RoboSprite::STATE_JUMPHOMING) << "turned back as it leaves for home";
    EXPECT_EQ(SkillFieldRig::lost(foe), 1000);

    // Cut short while turned round, it leaves its skill with its looks restored.
    SkillFieldRig cut(S::TYPE_STEALTH_BOMBARDMENT);
    cut.skill->shell = "bomb";
    cut.useAt(1, 1);
    cut.order(*cut.foe(0, 1));
    ASSERT_GT(cut.until(cut.me() + "cue TurnedRound 1"), 0);
    // The log is emptied first, so the line found afterwards can only come from the forced state
    // change.
    cut.rig.view.clear();
    cut.user->changeState(RoboSprite::STATE_WALKHOMING);
    EXPECT_TRUE(cut.rig.view.has(cut.me() + "cue LooksRestored"));
}

TEST(SkillMovesVolleyTest, TheSecondShellTakesTheFirstNeighbourFarNearRearFront)
{
    struct Case {
        std::vector<std::array<int32_t, 2>> neighbours;
        std::array<int32_t, 2> second;
    };
    // Around the target (1, 1): far is lane 2, near lane 0, rear depth 2, front depth 0.
    const Case cases[] = {
        {{{1, 2}, {1, 0}, {2, 1}, {0, 1}}, {1, 2}},
        {{{1, 0}, {2, 1}, {0, 1}}, {1, 0}},
        {{{2, 1}, {0, 1}}, {2, 1}},
        {{{0, 1}, {2, 2}}, {0, 1}},
        {{{2, 2}}, {1, 1}}, // a diagonal robo is no neighbour: both shells at the target
    };
    for (const Case& c : cases) {
        SkillFieldRig m(S::TYPE_SHOOT_TWICE);
        m.skill->shell = "twin";
        m.useAt(0, 1);
        RoboSprite* target = m.foe(1, 1);
        // Starts as the target and is replaced only when a placed neighbour stands at the expected
        // cell. In the last case (2, 2) is not (1, 1), so second stays the target, and 1000 from
        // each shell adds up to 2000.
        RoboSprite* second = target;
        for (auto [ix, iy] : c.neighbours) {
            RoboSprite* robo = m.foe(ix, iy);
            if (ix == c.second[0] && iy == c.second[1])
                second = robo;
        }
        m.order(*target);
        m.untilHome();
        EXPECT_EQ(SkillFieldRig::lost(target), second == target ? 2000 : 1000) << c.second[0] << c.second[1];
        EXPECT_EQ(SkillFieldRig::lost(second), second == target ? 2000 : 1000);
        EXPECT_EQ(m.user->state, RoboSprite::STATE_WALKHOMING);
    }
}

TEST(SkillMovesVolleyTest, ShellsAtAWholeGridDestroyCardsOnceAfterTheLastShell)
{
    auto mode = std::make_shared<CardCount>();
    SkillFieldRig m(S::TYPE_SHOOT_ALL, S::TARGET_ENEMY_ALL, mode);
    m.skill->shell = "all";
    m.skill->destroyNum = 1;
    m.useAt(0, 1);
    const std::vector<RoboSprite*> robos{m.foe(0, 0), m.foe(1, 1), m.foe(2, 2)};
    m.order(*robos[1]);
    m.untilHome();
    for (RoboSprite* robo : robos)
        EXPECT_EQ(SkillFieldRig::lost(robo), 1000);
    // Three robos were struck, so a call per robo would give 3 here.
    EXPECT_EQ(mode->calls, 1);
}

TEST(SkillMovesVolleyTest, TheLineExplosionHitsEachRoboTwiceAndKnocksBackOnTheSecondHit)
{
    SkillFieldRig m(S::TYPE_EXPLODE_LINE);
    m.skill->knockbackType = S::KNOCKBACK_REAR;
    m.skill->shell = "line";
    m.userDef->extraDelay = 200;
    m.useAt(0, 1);
    // Lanes 2, 1 and 0 of depth 0, struck in that order.
    const std::vector<RoboSprite*> line{m.foe(0, 2), m.foe(0, 1), m.foe(0, 0)};
    m.order(*line[1]);
    std::vector<std::vector<int32_t>> times(3);
    std::vector<std::optional<uint32_t>> depthAfterFirst(3);
    for (int i = 0; i < 4000 && m.user->state == RoboSprite::STATE_SKILL; ++i) {
        std::vector<int32_t> before;
        for (RoboSprite* robo : line)
            before.push_back(robo->model->hp);
        m.rig.frame(1);
        for (size_t k = 0; k < 3; ++k)
            if (line[k]->model->hp != before[k]) {
                times[k].push_back(m.elapsed());
                // The depth is read in the frame of the first hit, before the second one can move
                // the robo. The final depth alone would not show which hit pushed it.
                if (times[k].size() == 1)
                    depthAfterFirst[k] = line[k]->getSection().ix;
            }
    }
    // The lanes follow each other by 130 ms after the unit's extra delay of 200: 930, 1060 and
    // 1190. The second hits come at 1060, 1190 and 1330, so a lane's second hit falls together
    // with the next lane's first one.
    const std::array<int32_t, 3> first = {200 + 730, 200 + 860, 200 + 990};
    for (size_t k = 0; k < 3; ++k) {
        ASSERT_EQ(times[k].size(), 2u) << k;
        EXPECT_NEAR(times[k][0], first[k], 2) << k;
        EXPECT_NEAR(times[k][1] - times[k][0], k == 2 ? 140 : 130, 2) << k;
        EXPECT_EQ(SkillFieldRig::lost(line[k]), 1000) << "50 % twice";
        EXPECT_EQ(depthAfterFirst[k], 0u) << "no knockback on the first hit";
        EXPECT_EQ(line[k]->getSection().ix, 1u) << "knocked back on the second";
    }
    EXPECT_EQ(m.user->state, RoboSprite::STATE_WALKHOMING);
}

TEST(SkillMovesVolleyTest, TheAbilityThenShellMoveGivesUpAfter4000Ms)
{
    SkillFieldRig m(S::TYPE_ABILITY_AND_SHOOT);
    m.skill->shell = "slow";
    m.skill->abilities = std::vector<std::shared_ptr<AbilityDef>>{strelltest::skillAbility(1, 0, S::ABILITY_AVOID, 5, 100, -1, 0)};
    // The long pose holds the shot back until the move's time runs out with the hit still due.
    m.userDef->buffDuration = 3000;
    m.useAt(0, 1);
    RoboSprite* target = m.foe(2, 1);
    m.order(*target);
    EXPECT_NEAR(m.untilHome(), 4001, 2);
    EXPECT_EQ(m.user->state, RoboSprite::STATE_WALKHOMING);
    EXPECT_EQ(SkillFieldRig::lost(target), 0) << "the hit still pending is dropped";
    EXPECT_EQ(m.user->model->modifier.size(), 1u) << "the abilities before the shot were given";

    // Without the long pose the shell lands and the move ends on its own.
    SkillFieldRig quick(S::TYPE_ABILITY_AND_SHOOT);
    quick.skill->shell = "quick";
    quick.useAt(0, 1);
    RoboSprite* struck = quick.foe(2, 1);
    quick.order(*struck);
    EXPECT_LT(quick.untilHome(), 4000);
    EXPECT_EQ(SkillFieldRig::lost(struck), 1000);
}

TEST(SkillMovesVolleyTest, ABossDisturbanceOverTheWholeGridSendsEveryRoboInAgain)
{
    for (bool boss : {true, false}) {
        SkillFieldRig m(S::TYPE_DISTURB_PUSH);
        m.skill->extent = S::EXTENT_ALL;
        if (boss)
            m.userDef->type = RoboDef::TYPE_BOSS;
        m.useAt(1, 1);
        const std::vector<RoboSprite*> foes{m.foe(0, 0), m.foe(1, 1), m.foe(2, 2)};
        m.order(*foes[0]);
        m.at(2);
        // Comparing with boss checks both ways: a boss has sent all three into STATE_MOVEON by
        // now, an ordinary user none of them.
        for (RoboSprite* robo : foes)
            EXPECT_EQ(robo->state == RoboSprite::STATE_MOVEON, boss) << "boss " << boss;
        const int32_t home = m.untilHome();
        EXPECT_NE(m.user->state, RoboSprite::STATE_SKILL);
        if (boss)
            EXPECT_LE(home, 3) << "a boss does not hop";
        else
            EXPECT_GT(home, 1000) << "a hop of about 1.2 s";
    }
}

TEST(SkillMovesVolleyTest, AReplacementOfTheOthersEndsTheMoveAllTheSame)
{
    for (int32_t extent : {S::EXTENT_ONE, S::EXTENT_LINE}) {
        SkillFieldRig m(S::TYPE_REPLACEMENT, S::TARGET_FRIEND_ALL);
        m.useAt(1, 1);
        // mate shares lane 1 with the user, and the ordered cell is in lane 0. With EXTENT_ONE the
        // user has to reach (1, 0); with EXTENT_LINE mate goes from (0, 1) to (0, 0), so it
        // changes lane and keeps its depth.
        RoboSprite* mate = m.place(true, SkillFieldRig::GROUND, 0, 1);
        m.place(true, SkillFieldRig::GROUND, 1, 0);
        m.skill->extent = int16_t(extent);
        m.order(m.rig.cell(true, 1, 0));
        m.untilHome();
        EXPECT_NE(m.user->state, RoboSprite::STATE_SKILL) << extent;
        if (extent == S::EXTENT_ONE) {
            // Addresses are compared, so the user must stand in that very cell object and not in
            // one with equal coordinates.
            EXPECT_EQ(&m.user->getSection(), &m.rig.cell(true, 1, 0));
        } else {
            EXPECT_EQ(&mate->getSection(), &m.rig.cell(true, 0, 0)) << "the lane's robo took the target's lane";
            EXPECT_EQ(m.user->state, RoboSprite::STATE_WALKHOMING);
        }
    }
}

} // namespace
