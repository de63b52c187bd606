/*
 * Runs support, area and terrain skills one at a time on a small field and checks when they act,
 * whom they reach and what state the user ends in. A test first sets the fields of the skill and
 * of the user's definition, then places the user with useAt and the other robos around it, and
 * gives the order on a target cell or robo. From there at() and untilHome() drive the clock. The
 * checks read hp, sp, cells and states straight from the robos, and card losses and crashes from
 * the arranger handed to the rig.
 */
#include "support/SkillFieldRig.h"

#include "tav/battle/HeadlessBattle.h"
#include "tav/battle/field/SectionGroup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace tav;
using strelltest::SkillFieldRig;

namespace {

using S = SkillDef;

// Counts calls and ignores their arguments. The test shares it with the rig through a shared_ptr,
// so the counters can be read while the battle is still running.
struct Recording : BattleArranger {
    void destroyCards(int32_t, int32_t, bool) override { ++cards; }
    void crashRobo(RoboSprite&) override { ++crashes; }
    int cards = 0;
    int crashes = 0;
};

// The base time is 600 ms and extraDelay adds 250, so the action is due at 850. The checks at 848
// and 853 bracket it with a few ms of slack, which a change to either part of the delay would
// break.
TEST(SkillMovesSupportTest, EachSupportTypeActsAt600AndTheExtraDelay)
{
    // The string in what selects the effect that acted() looks for. Types with two effects are
    // followed by one of them only: repair with ability by its heal, ability with damage by its
    // damage.
    struct Case {
        int32_t type;
        int32_t target;
        std::string what;
    };
    const Case cases[] = {
        {S::TYPE_REPAIR, S::TARGET_FRIEND_ALL, "heal"},
        {S::TYPE_CHARGE, S::TARGET_FRIEND_ALL, "charge"},
        {S::TYPE_ABILITY, S::TARGET_FRIEND_ALL, "ability"},
        {S::TYPE_POWERUP_ID, S::TARGET_FRIEND_ALL, "ability"},
        {S::TYPE_REPAIR_AND_ABILITY, S::TARGET_FRIEND_ALL, "heal"},
        {S::TYPE_ABILITY_AND_DAMAGE, S::TARGET_ENEMY_ALL, "damage"},
        {S::TYPE_AFFECT_PLAYER, S::TARGET_ENEMY_ALL, "cards"},
    };
    for (const Case& c : cases)
        for (bool immovable : {false, true}) {
            // A new arranger and field for each case, so counts and modifiers start from nothing.
            auto mode = std::make_shared<Recording>();
            SkillFieldRig m(c.type, c.target, mode);
            m.skill->destroyNum = 1;
            m.skill->typeParam = std::vector<int32_t>{SkillFieldRig::GROUND};
            m.skill->abilities = std::vector<std::shared_ptr<AbilityDef>>{strelltest::skillAbility(0, 0, S::ABILITY_AVOID, 5)};
            m.userDef->extraDelay = 250;
            m.userDef->immovable = immovable;
            m.useAt(1, 1);
            RoboSprite* mate = m.place(true, SkillFieldRig::GROUND, 0, 1);
            RoboSprite* foe = m.foe(0, 1);
            // Half hp and no sp leave room for a heal or a charge to show. A mate at full hp could
            // not pass the heal check.
            mate->model->hp = SkillFieldRig::HP / 2;
            mate->model->sp = 0;
            // The ordered robo has to stand on the side that the skill's target mask allows, hence
            // the mate for friend skills and the foe for the others.
            m.order(c.target == S::TARGET_FRIEND_ALL ? *mate : *foe);
            // Captures by reference and reads the live state on each call, so the same check
            // serves just before and just after the action.
            auto acted = [&] {
                if (c.what == "heal")
                    return mate->model->hp > SkillFieldRig::HP / 2;
                if (c.what == "charge")
                    return mate->model->sp >= 500;
                if (c.what == "ability")
                    return !mate->model->modifier.empty();
                if (c.what == "damage")
                    return SkillFieldRig::lost(foe) > 0;
                return mode->cards > 0;
            };
            m.at(1);
            // Taken 1 ms in, before the step back, as the reference for the movement check at 300
            // ms.
            const double startX = m.user->x;
            m.at(300);
            if (immovable)
                EXPECT_EQ(m.user->x, startX) << c.type;
            else
                EXPECT_NEAR(m.user->x - startX, 16, 2) << c.type << ": a step back";
            m.at(848);
            EXPECT_FALSE(acted()) << c.type;
            m.at(853);
            EXPECT_TRUE(acted()) << c.type;
            EXPECT_NE(m.user->state, RoboSprite::STATE_SKILL) << c.type << ": home after the action";
            // skillTargetHit stays at -1 for the types that deal no damage; only the damaging one
            // sets it to 1.
            EXPECT_EQ(m.user->skillTargetHit, c.type == S::TYPE_ABILITY_AND_DAMAGE ? 1 : -1) << c.type;
        }
}

// The percentage is split with integer division, so three hits deal 330 each and 990 together, not
// the full 1000.
TEST(SkillMovesSupportTest, TheSummoningSlashHitsAtAHundredOverItsHitsPercent)
{
    for (int32_t hits : {1, 3}) {
        auto mode = std::make_shared<Recording>();
        SkillFieldRig m(S::TYPE_SLASH_SUMMON, S::TARGET_ENEMY_ALL, mode);
        m.skill->destroyNum = 1;
        // The second parameter is the number of hits. When it is left out, the move strikes once.
        m.skill->typeParam = hits == 1 ? std::vector<int32_t>{SkillFieldRig::GROUND}
                                       : std::vector<int32_t>{SkillFieldRig::GROUND, hits};
        m.userDef->slashDuration = 200;
        m.useAt(0, 1);
        RoboSprite* target = m.foe(0, 1);
        m.order(*target);
        std::vector<int32_t> dealt;
        std::vector<bool> kept;
        // Advances one ms at a time and takes each change in lost hp as one hit. The bound of 6000
        // steps ends the loop if the user never leaves the skill.
        for (int i = 0; i < 6000 && m.user->state == RoboSprite::STATE_SKILL; ++i) {
            const int32_t before = SkillFieldRig::lost(target);
            m.rig.frame(1);
            if (SkillFieldRig::lost(target) != before) {
                dealt.push_back(SkillFieldRig::lost(target) - before);
                // Sampled in the same frame as the hit, to catch the moment when the target is
                // dropped.
                kept.push_back(m.user->containsSkillTarget(&target->getSection()));
            }
        }
        // For three hits 100 / 3 gives 33, and 1000 * 33 / 100 gives 330. The division must come
        // first here, as it does in the move, or the expected value would be 333.
        const int32_t each = 1000 * (100 / hits) / 100;
        EXPECT_EQ(dealt, std::vector<int32_t>(size_t(hits), each));
        for (size_t k = 0; k < kept.size(); ++k)
            EXPECT_EQ(kept[k], k + 1 < kept.size()) << "kept as a target until the last hit";
        EXPECT_EQ(mode->cards, hits) << "the hit check after every hit";
        EXPECT_NE(m.user->state, RoboSprite::STATE_SKILL);
    }
}

// The parameter 50 is a percentage of full hp, and the limit itself counts as low: HP / 2 is
// healed, HP / 2 + 1 is not. The heal is worth HP / 2, which brings the first robo to exactly
// full.
TEST(SkillMovesSupportTest, RestoreHealsTheRobosAtOrBelowTheThresholdEvenAfterTheMove)
{
    SkillFieldRig m(S::TYPE_RESTORE, S::TARGET_FRIEND_ALL);
    m.skill->typeParam = std::vector<int32_t>{50};
    m.userDef->extraDelay = 400;
    m.useAt(1, 1);
    RoboSprite* atThreshold = m.place(true, SkillFieldRig::GROUND, 0, 0);
    RoboSprite* above = m.place(true, SkillFieldRig::GROUND, 0, 1);
    RoboSprite* low = m.place(true, SkillFieldRig::GROUND, 0, 2);
    atThreshold->model->hp = SkillFieldRig::HP / 2;
    above->model->hp = SkillFieldRig::HP / 2 + 1;
    low->model->hp = 10;
    m.order(*atThreshold);
    // The heal falls due 400 ms after the user leaves the skill, so this time is the base for the
    // later check. By then the user is already walking home, which shows that the heal does not
    // depend on the skill state.
    const int32_t left = m.untilHome();
    ASSERT_GT(left, 0);
    EXPECT_EQ(m.user->state, RoboSprite::STATE_WALKHOMING);
    EXPECT_EQ(atThreshold->model->hp, SkillFieldRig::HP / 2) << "not before the delay";
    m.at(left + 402);
    EXPECT_EQ(atThreshold->model->hp, SkillFieldRig::HP) << "at the threshold, healed up to full";
    EXPECT_EQ(above->model->hp, SkillFieldRig::HP / 2 + 1);
    EXPECT_EQ(low->model->hp, 10 + SkillFieldRig::HP / 2);
}

TEST(SkillMovesSupportTest, SummonIntoEveryCellRefundsTheGaugeWhenNothingIsSummoned)
{
    for (bool room : {true, false}) {
        // With room the empty cells are the targets; without, the skill reaches only taken cells.
        SkillFieldRig m(S::TYPE_SUMMON_ALL, room ? S::TARGETMASK_FRIEND | S::TARGETMASK_EMPTY : S::TARGET_FRIEND_ALL);
        m.skill->typeParam = std::vector<int32_t>{SkillFieldRig::GROUND};
        m.useAt(1, 1);
        // Index 4 is the user's own cell (1, 1). With room only indexes 6 to 8 are filled, leaving
        // 0, 1, 2, 3 and 5 empty, hence the five summoned robos. Without room all eight other
        // cells are taken.
        for (int32_t i = 0; i < 9; ++i)
            if (i != 4 && (!room || i > 5))
                m.place(true, SkillFieldRig::GROUND, i / 3, i % 3);
        const uint32_t before = m.rig.grid(true).countAvailableRobos();
        m.user->model->sp = 1000;
        m.order(room ? m.rig.cell(true, 0, 0) : m.user->getSection());
        m.untilHome();
        EXPECT_EQ(m.rig.grid(true).countAvailableRobos() - before, room ? 5u : 0u);
        // A successful summon spends the whole gauge. A refund gives back 990 of the 1000, not all
        // of it.
        EXPECT_DOUBLE_EQ(m.user->model->sp, room ? 0 : 990) << room;
    }
}

TEST(SkillMovesSupportTest, TheQuakeSparesAirRobosAndRobosStillRunningIn)
{
    SkillFieldRig m(S::TYPE_QUAKE);
    m.useAt(0, 1);
    RoboSprite* ground = m.foe(0, 1);
    RoboSprite* air = m.foe(1, 1, SkillFieldRig::AIR);
    RoboSprite* busy = m.foe(2, 2);
    m.order(*ground);
    m.at(1250);
    // Enters 50 ms before the strike so that it is still moving on when the quake lands; the robos
    // placed earlier have had time to settle.
    RoboSprite* arriving = m.rig.enter(false, SkillFieldRig::GROUND, 0, 0);
    ASSERT_EQ(arriving->state, RoboSprite::STATE_MOVEON);
    busy->changeState(RoboSprite::STATE_WALKHOMING);
    m.at(1303);
    EXPECT_EQ(SkillFieldRig::lost(ground), 1000);
    EXPECT_EQ(SkillFieldRig::lost(busy), 1000) << "robos walking home are struck too";
    EXPECT_EQ(SkillFieldRig::lost(air), 0);
    EXPECT_EQ(SkillFieldRig::lost(arriving), 0);
    EXPECT_NEAR(m.untilHome(), 1700, 2);
    EXPECT_EQ(m.rig.view.count("shake 500 8"), 1u);
}

// Index 0 of ix is the front. In lane 0 the robos move from 1 to 0 and from 2 to 1; in lane 2 the
// front cell is taken, so the rear robo stops at 1.
TEST(SkillMovesSupportTest, AttractClosesTheLanesTowardsTheFront)
{
    SkillFieldRig m(S::TYPE_ATTRACT);
    m.useAt(0, 1);
    RoboSprite* middle = m.foe(1, 0);
    RoboSprite* rear = m.foe(2, 0);
    RoboSprite* behind = m.foe(2, 2);
    RoboSprite* front = m.foe(0, 2);
    m.order(*middle);
    m.at(420);
    EXPECT_EQ(middle->getSection().ix, 0u);
    EXPECT_EQ(rear->getSection().ix, 1u) << "into the cell the middle robo left";
    EXPECT_EQ(front->getSection().ix, 0u);
    EXPECT_EQ(behind->getSection().ix, 1u) << "past the front robo, which only takes a knock";
    EXPECT_EQ(m.user->skillTargetHit, -1) << "the move deals no damage";
    m.untilHome();
    EXPECT_EQ(m.user->state, RoboSprite::STATE_WALKHOMING);
}

TEST(SkillMovesSupportTest, AnImmovableRoboIsNotAttracted)
{
    SkillFieldRig m(S::TYPE_ATTRACT);
    // Set on the definition before the robo is placed. The free robo in the other lane proves that
    // the move did run.
    m.rig.addRobo(22, SkillFieldRig::HP).immovable = true;
    m.useAt(0, 1);
    RoboSprite* fixed = m.foe(2, 1, 22);
    RoboSprite* free = m.foe(1, 0);
    m.order(*free);
    m.at(420);
    EXPECT_EQ(fixed->getSection().ix, 2u);
    EXPECT_EQ(free->getSection().ix, 0u);
}

TEST(SkillMovesSupportTest, ABlowUpIsCountedAsACrashAndAnExplosionIsNot)
{
    for (int32_t type : {S::TYPE_BLOWUP, S::TYPE_EXPLODE}) {
        auto mode = std::make_shared<Recording>();
        SkillFieldRig m(type, S::TARGET_ENEMY_ALL, mode);
        m.useAt(1, 1);
        RoboSprite* target = m.foe(0, 1);
        // The robo leaves the field at the end: held here to be looked at.
        const std::shared_ptr<FieldEntity> hold = m.user->shared_from_this();
        m.order(*target);
        // Waits for STATE_NONE because these users leave the field instead of going home.
        for (int i = 0; i < 8000 && m.user->state != RoboSprite::STATE_NONE; ++i)
            m.rig.frame(1);
        EXPECT_EQ(m.user->state, RoboSprite::STATE_NONE) << type;
        EXPECT_EQ(SkillFieldRig::lost(target), 1000) << type;
        EXPECT_EQ(mode->crashes, type == S::TYPE_BLOWUP ? 1 : 0) << type;
        if (type == S::TYPE_BLOWUP)
            EXPECT_EQ(m.user->model->hp, 0);
        else
            EXPECT_EQ(m.user->model->hp, SkillFieldRig::HP);
    }
}

TEST(SkillMovesSupportTest, NineMeteorsHitEveryCellOnceAHundredMsApart)
{
    SkillFieldRig m(S::TYPE_METEOR_RANDOM);
    m.skill->typeParam = std::vector<int32_t>{9, 1000};
    m.skill->impact = "meteor";
    m.useAt(0, 1);
    std::vector<RoboSprite*> grid;
    // Fills (0, 0), (0, 2), (1, 1), (2, 0) and (2, 2), so five cells hold a robo and four are
    // empty. A loss of exactly 1000 on each robo shows that no cell is struck twice.
    for (int32_t i = 0; i < 9; i += 2)
        grid.push_back(m.foe(i / 3, i % 3));
    m.order(*grid[0]);
    const std::vector<int32_t> impacts = m.rig.timesOf("effect exp_meteor", 3000, m.origin);
    ASSERT_EQ(impacts.size(), 9u) << "empty cells are struck too";
    for (size_t k = 0; k < impacts.size(); ++k)
        EXPECT_NEAR(impacts[k], 1000 + 100 * int32_t(k), 4);
    for (RoboSprite* robo : grid)
        EXPECT_EQ(SkillFieldRig::lost(robo), 1000);
    m.untilHome();
    EXPECT_NE(m.user->state, RoboSprite::STATE_SKILL);

    // Each lock-on stays until its meteor lands, when it explodes and the field shakes.
    {
        SkillFieldRig three(S::TYPE_METEOR_RANDOM);
        three.skill->typeParam = std::vector<int32_t>{3, 700};
        three.useAt(0, 1);
        three.order(*three.foe(0, 1));
        std::vector<std::pair<int32_t, std::string>> lines;
        for (int t = 0; t < 3000; ++t) {
            // Emptied before every frame, so the events found afterwards belong to that ms and can
            // be stamped with it.
            three.rig.view.clear();
            three.rig.frame(1);
            for (const std::string& line : three.rig.view.events)
                lines.emplace_back(three.elapsed(), line);
        }
        auto timesOf = [&](const std::string& fragment) {
            std::vector<int32_t> times;
            for (const auto& [time, line] : lines)
                if (line.find(fragment) != std::string::npos)
                    times.push_back(time);
            return times;
        };
        EXPECT_EQ(timesOf(" lockon ").size(), 3u);
        for (int32_t k = 1; k <= 3; ++k) {
            // Lock-ons are numbered from 1. With a fall time of 700 they explode at 700, 800 and
            // 900.
            const std::vector<int32_t> exploded = timesOf("lockon " + std::to_string(k) + " exp");
            ASSERT_EQ(exploded.size(), 1u) << k;
            EXPECT_NEAR(exploded[0], 100 * (k - 1) + 700, 4) << k;
        }
        const std::vector<int32_t> shakes = timesOf("shake 200 8");
        ASSERT_EQ(shakes.size(), 3u);
        EXPECT_NEAR(shakes[2], 200 + 700, 4);
    }

    // A count beyond the grid stops at its nine cells; none given drops one meteor.
    for (const auto& [param, expected] : {std::pair{std::vector<int32_t>{20, 100}, 9u}, std::pair{std::vector<int32_t>{}, 1u}}) {
        SkillFieldRig more(S::TYPE_METEOR_RANDOM);
        more.skill->typeParam = param;
        more.skill->impact = "meteor";
        more.useAt(0, 1);
        RoboSprite* foe = more.foe(0, 1);
        more.order(*foe);
        EXPECT_EQ(more.rig.timesOf("effect exp_meteor", 3000, more.origin).size(), expected);
    }
}

TEST(SkillMovesSupportTest, TheBlastOverAGridStrikesTheOpposingGridOnceAndEnds)
{
    SkillFieldRig m(S::TYPE_EXPLODE_ALL);
    m.useAt(1, 1);
    RoboSprite* mate = m.place(true, SkillFieldRig::GROUND, 0, 1);
    RoboSprite* foe = m.foe(0, 1);
    // The foe loses all its hp here; holding it keeps the object alive for the check of its hp.
    const std::shared_ptr<FieldEntity> hold = foe->shared_from_this();
    m.order(*foe);
    EXPECT_GT(m.untilHome(), 1000);
    EXPECT_EQ(m.user->state, RoboSprite::STATE_WALKHOMING);
    EXPECT_EQ(foe->model->hp, 0);
    EXPECT_EQ(mate->model->hp, SkillFieldRig::HP) << "its own side is spared";
}

TEST(SkillMovesSupportTest, TerrainMovesLeaveTheSkill)
{
    for (int32_t type : {S::TYPE_TERRAIN_DESTROY, S::TYPE_TERRAIN_POISON, S::TYPE_TERRAIN_REGEN}) {
        SkillFieldRig m(type);
        m.skill->typeParam = std::vector<int32_t>{5000};
        m.useAt(0, 1);
        RoboSprite* foe = m.foe(0, 1);
        m.order(*foe);
        EXPECT_GE(m.untilHome(), 0) << type;
        EXPECT_EQ(m.user->state, RoboSprite::STATE_WALKHOMING) << type;
    }
}

} // namespace
