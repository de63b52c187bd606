/*
 * Checks the skills that act on cells or robos directly: repair, charge, restore, swap and summon,
 * along with the effects handed to the game mode and the skill sounds. Most tests fill the player
 * grid through Support, set the skill target and call the matching ForSkillTarget method. They
 * then compare HP, SP or the robos' places with a table of nine values in cell order. The extents
 * do not mean the same for every skill, so each kind has its own table.
 */
#include "platform/app/CanvasSize.h"
#include "support/BattleFieldRig.h"

#include "tav/battle/BattleArranger.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace tav;
using strelltest::BattleFieldRig;

namespace {

// A player robo on (1, 1) with support skill 2 and robos of its own on every other player cell,
// each at 500 HP and 0 SP.
struct Support {
    // The arranger is the game mode the rig runs with. Null, the default, leaves the choice to the
    // rig.
    explicit Support(int32_t type, int32_t extent, int32_t target = SkillDef::TARGET_FRIEND_ALL,
                     std::shared_ptr<BattleArranger> arranger = nullptr)
        : rig(1, std::move(arranger))
    {
        skill = &rig.addSkill(2, target, 1000, type);
        skill->extent = int16_t(extent);
        // The amount each healed robo gains in HP and each charged one in SP, as the tables of 100
        // show.
        skill->power = 100;
        rig.addRobo(10, 1000, 0, 1, 2);
        rig.addRobo(20, 1000);
        // Index i is the cell (i / 3, i % 3). The user is the robo 10 in the middle, at index 4,
        // and the other eight are robos 20.
        for (int32_t i = 0; i < 9; ++i)
            robos.push_back(rig.enter(true, i == 4 ? 10 : 20, i / 3, i % 3));
        user = robos[4];
        // HP and SP are set after this run, so that nothing it changes shows in the results. From
        // 500 of 1000 HP a heal of 100 is not cut off at the maximum.
        rig.run(3000);
        for (RoboSprite* r : robos) {
            r->model->hp = 500;
            r->model->sp = 0;
        }
    }
    // Gives the change from the starting 500, so a loss would be negative. sps() needs no such
    // offset as SP starts at 0.
    std::vector<int32_t> hps() const
    {
        std::vector<int32_t> v;
        for (RoboSprite* r : robos)
            v.push_back(r->model->hp - 500);
        return v;
    }
    std::vector<double> sps() const
    {
        std::vector<double> v;
        for (RoboSprite* r : robos)
            v.push_back(r->model->sp);
        return v;
    }

    BattleFieldRig rig;
    SkillDef* skill;
    // Ordered by the cell each robo first stood on, and not updated by swaps. The replacement test
    // uses this to tell who went where.
    std::vector<RoboSprite*> robos;
    RoboSprite* user;
};

TEST(RoboSpriteCellEffectTest, RepairReachesByExtentFromTheUsersLineAndLane)
{
    struct Case {
        int32_t extent, position, target;
        std::vector<int32_t> healed;
    };
    // The nine values follow the cell index, with the user at 4. The target matters only for some
    // extents: for LINE the target is cell 0, yet 3, 4 and 5 are healed, the user among them.
    // DIAMOND covers 1, 3, 5 and 7, and its target 1 is one of these.
    const std::vector<Case> cases = {
        {SkillDef::EXTENT_ONE, 0, 0, {100, 0, 0, 0, 0, 0, 0, 0, 0}},
        {SkillDef::EXTENT_ALL, 0, 0, {100, 0, 0, 0, 0, 0, 0, 0, 0}},      // only its target
        {SkillDef::EXTENT_LINE, 0, 0, {0, 0, 0, 100, 100, 100, 0, 0, 0}}, // the user's line, not the target's
        {SkillDef::EXTENT_COLUMN, 0, 0, {0, 100, 0, 0, 100, 0, 0, 100, 0}},
        // The stencil also bounds the targets: the target lies on it.
        {SkillDef::EXTENT_POSITION, SkillDef::POSITION_DIAMOND, 1, {0, 100, 0, 100, 0, 100, 0, 100, 0}},
        {SkillDef::EXTENT_AROUND_BACK, 0, 2, {0, 0, 100, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Support s(SkillDef::TYPE_REPAIR, c.extent);
        s.skill->position = c.position;
        s.user->setSkillTarget(&s.robos[size_t(c.target)]->getSection());
        s.user->repairForSkillTarget();
        EXPECT_EQ(s.hps(), c.healed) << c.extent;
    }
    // A target the skill cannot reach heals nothing, and still shows the green 0.
    Support s(SkillDef::TYPE_REPAIR, SkillDef::EXTENT_ONE, SkillDef::TARGET_ENEMY);
    s.user->setSkillTarget(&s.robos[0]->getSection());
    s.rig.view.clear();
    s.user->repairForSkillTarget();
    // The number appears some time after the heal, so the rig must run before the view is checked.
    s.rig.run(400);
    EXPECT_EQ(s.robos[0]->model->hp, 500);
    EXPECT_TRUE(s.rig.view.has("cue HealPopup 0"));
}

TEST(RoboSpriteCellEffectTest, ChargeReachesByExtentAndNeverItsUserUnlessAStencilCoversIt)
{
    struct Case {
        int32_t type, extent, position, target;
        std::vector<double> charged;
    };
    // Where the extent alone decides, the user at index 4 is left out: ALL charges the other
    // eight. CROSS covers 1, 3, 4, 5 and 7, so there the user is charged too. CHARGE_ID goes by
    // robo id and passes over its extent and target.
    const std::vector<Case> cases = {
        {SkillDef::TYPE_CHARGE, SkillDef::EXTENT_ONE, 0, 0, {100, 0, 0, 0, 0, 0, 0, 0, 0}},
        {SkillDef::TYPE_CHARGE, SkillDef::EXTENT_ALL, 0, 0, {100, 100, 100, 100, 0, 100, 100, 100, 100}},
        {SkillDef::TYPE_CHARGE, SkillDef::EXTENT_LINE, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {SkillDef::TYPE_CHARGE, SkillDef::EXTENT_POSITION, SkillDef::POSITION_CROSS, 1, {0, 100, 0, 100, 100, 100, 0, 100, 0}},
        {SkillDef::TYPE_CHARGE, SkillDef::EXTENT_POSITION_SELF, SkillDef::POSITION_1, 1, {0, 100, 0, 0, 0, 0, 0, 0, 0}},
        {SkillDef::TYPE_CHARGE_ID, SkillDef::EXTENT_ONE, 0, 0, {100, 100, 100, 100, 0, 100, 100, 100, 100}},
    };
    for (const Case& c : cases) {
        Support s(c.type, c.extent);
        s.skill->position = c.position;
        // Names both kinds of robo on the grid. The CHARGE_ID case still expects 0 for the user,
        // so being named is not enough for it.
        s.skill->typeParam = std::vector<int32_t>{20, 10};
        s.user->setSkillTarget(&s.robos[size_t(c.target)]->getSection());
        s.user->chargeForSkillTarget();
        EXPECT_EQ(s.sps(), c.charged) << c.type << " " << c.extent;
    }
}

TEST(RoboSpriteCellEffectTest, RobosAtOrBelowTheSkillsHpShareCanBeRestored)
{
    Support s(SkillDef::TYPE_RESTORE, SkillDef::EXTENT_ONE);
    // The share is in percent of the maximum: 30 % of 1000 is 300. A robo at 300 qualifies and one
    // at 301 does not, and the rest stand at 500.
    s.skill->typeParam = std::vector<int32_t>{30};
    s.robos[0]->model->hp = 300;
    s.robos[5]->model->hp = 301;
    s.robos[4]->model->hp = 100;
    const SectionList restorable = s.user->getRestorableRobos();
    ASSERT_EQ(restorable.size(), 2u);
    // The list follows the cell order, so index 0 comes before the user at 4.
    EXPECT_EQ(restorable[0], &s.robos[0]->getSection());
    EXPECT_EQ(restorable[1], &s.robos[4]->getSection()) << "the user too";
}

TEST(RoboSpriteCellEffectTest, SwapsSendTheMovedRobosHome)
{
    BattleFieldRig rig;
    rig.addRobo(10);
    RoboSprite* a = rig.settle(true, 10, 0, 0);
    RoboSprite* b = rig.settle(true, 10, 1, 2);
    SectionSprite& ca = a->getSection();
    SectionSprite& cb = b->getSection();
    // a goes from depth 0 to depth 1 and b the other way. The cells change hands at once, while
    // the states show how each robo then travels to its new place.
    a->replaceBoth(ca, cb, false);
    EXPECT_EQ(&a->getSection(), &cb);
    EXPECT_EQ(&b->getSection(), &ca);
    EXPECT_EQ(a->state, RoboSprite::STATE_JUMPHOMING) << "backward from the front: a jump";
    EXPECT_EQ(b->state, RoboSprite::STATE_DASHHOMING);
    // Lets both robos get home, so that the states set by the first swap do not carry over into
    // the next step.
    rig.run(3000);

    // Without force, nothing moves towards a robo that cannot act.
    b->state = RoboSprite::STATE_DAMAGED;
    a->replaceBoth(a->getSection(), b->getSection(), false);
    EXPECT_EQ(&a->getSection(), &cb);
    a->replaceBoth(a->getSection(), b->getSection(), true);
    EXPECT_EQ(&a->getSection(), &ca);
    EXPECT_EQ(b->state, RoboSprite::STATE_DAMAGED) << "a robo that cannot act is not sent home";

    // Into an empty cell the single robo moves.
    rig.run(3000);
    SectionSprite& empty = rig.cell(true, 2, 2);
    a->replaceBoth(a->getSection(), empty, false);
    EXPECT_EQ(&a->getSection(), &empty);
    // The cell that was left must be free afterwards, as there was no robo to send back.
    EXPECT_FALSE(ca.isRoboAvailable());
}

TEST(RoboSpriteCellEffectTest, TheReplacementSkillSwapsByExtent)
{
    struct Case {
        int32_t extent;
        int32_t target;
        std::vector<int32_t> after;  // which robo (by its first cell) stands on each cell
    };
    // Value v at position i means that the robo first on cell v now stands on cell i. For ONE the
    // user 4 and robo 0 trade places. LINE here moves the user's lane: 1 and 7 trade with 0 and 6.
    // COLUMN moves the user's line: 3 and 5 trade with 6 and 8. ALL moves nobody.
    const std::vector<Case> cases = {
        {SkillDef::EXTENT_ONE, 0, {4, 1, 2, 3, 0, 5, 6, 7, 8}},
        // The user's lane (1, 4, 7 but itself) swaps into the target's lane at the same depth.
        {SkillDef::EXTENT_LINE, 0, {1, 0, 2, 3, 4, 5, 7, 6, 8}},
        // The user's line (3, 4, 5 but itself) swaps into the target's depth, same lane.
        {SkillDef::EXTENT_COLUMN, 8, {0, 1, 2, 6, 4, 8, 3, 7, 5}},
        {SkillDef::EXTENT_ALL, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        Support s(SkillDef::TYPE_REPLACEMENT, c.extent);
        s.user->setSkillTarget(&s.robos[size_t(c.target)]->getSection());
        s.user->replaceForSkillTarget();
        std::vector<int32_t> after;
        for (size_t i = 0; i < 9; ++i) {
            const RoboSprite* on = s.rig.grid(true).member(i).getRobo();
            // A cell whose robo is not in the list would give 9, the distance to the end, and so
            // fail the comparison.
            after.push_back(int32_t(std::find(s.robos.begin(), s.robos.end(), on) - s.robos.begin()));
        }
        EXPECT_EQ(after, c.after) << c.extent;
    }
}

// A mode that writes down the disturbances and the cards the skills take.
class RecordingArranger : public BattleArranger {
public:
    void processDisturbSkill(RoboSprite& robo, SectionSprite* cell) override
    {
        // Writes -1 when there is no cell, so a call without a target can still be recorded.
        calls.push_back("disturb " + std::to_string(robo.model->seqNo) + " " + std::to_string(cell ? cell->getIndex() : -1));
    }
    void destroyCards(int32_t type, int32_t num, bool playerSide) override
    {
        calls.push_back("destroy " + std::to_string(type) + " " + std::to_string(num) + (playerSide ? " player" : " enemy"));
    }
    std::vector<std::string> calls;
};

TEST(RoboSpriteCellEffectTest, DisturbanceAndCardLossGoToTheMode)
{
    // The test keeps its own shared pointer to the mode, so it can read the calls after handing
    // the mode to the rig.
    auto mode = std::make_shared<RecordingArranger>();
    Support s(SkillDef::TYPE_DISTURB_PUSH, SkillDef::EXTENT_ONE, SkillDef::TARGET_FRIEND_ALL, mode);
    s.user->setSkillTarget(&s.robos[2]->getSection());
    s.user->disturbForSkillTarget();
    s.skill->destroyNum = 2;
    s.user->affectPlayer();
    // A count of 0 must not reach the mode at all, which is why the expected list has a single
    // destroy entry. The user is on the player's side, so the cards lost are the enemy's.
    s.skill->destroyNum = 0;
    s.user->affectPlayer();
    EXPECT_EQ(mode->calls, (std::vector<std::string>{"disturb " + std::to_string(s.user->model->seqNo) + " 2",
                                                     "destroy 0 2 enemy"}));
}

TEST(RoboSpriteCellEffectTest, SummonsEnterAnEmptyCellOnly)
{
    BattleFieldRig rig;
    rig.addRobo(30);
    auto& summon = rig.addSkill(2, SkillDef::TARGET_FRIEND_PLACEABLE, 1000, SkillDef::TYPE_SUMMON);
    // Robo 31 is not added to the settings until later. The first summon has to work with 30
    // alone.
    summon.typeParam = std::vector<int32_t>{30, 31};
    rig.addRobo(10, 1000, 0, 1, 2);
    RoboSprite* user = rig.settle(true, 10, 1, 1);
    user->model->combineNum = 2;
    // The number given here becomes the summoned robo's seqNo.
    user->summonRoboSeq = 4242;
    SectionSprite& empty = rig.cell(true, 0, 0);
    EXPECT_TRUE(user->summonForSkillTarget(&empty));
    ASSERT_TRUE(empty.isRoboAvailable());
    EXPECT_EQ(empty.getRobo()->model->roboId, 30);
    EXPECT_EQ(empty.getRobo()->model->combineNum, 2);
    EXPECT_EQ(empty.getRobo()->model->seqNo, 4242);
    EXPECT_TRUE(empty.getRobo()->summoned);
    EXPECT_FALSE(user->summonForSkillTarget(&empty)) << "a taken cell";
    // Without a cell the skill target; a boss draws among the skill's robos, with no combines.
    rig.addRobo(31);
    // Changed in the settings' entry after the user has entered. As a boss it may summon either
    // robo, and its combine level of 2 is no longer passed on.
    rig.settings().roboTable.find(10)->get()->type = RoboDef::TYPE_BOSS;
    SectionSprite& other = rig.cell(true, 2, 2);
    user->setSkillTarget(&other);
    // Takes back the fixed number, so that the second summoned robo is not given 4242 as well.
    user->summonRoboSeq = -1;
    EXPECT_TRUE(user->summonForSkillTarget());
    ASSERT_TRUE(other.isRoboAvailable());
    EXPECT_TRUE(other.getRobo()->model->roboId == 30 || other.getRobo()->model->roboId == 31);
    EXPECT_EQ(other.getRobo()->model->combineNum, 0);
    // A robo the settings do not know summons nothing.
    summon.typeParam = std::vector<int32_t>{999};
    // Back to an ordinary type, so that this summon takes the same path as the first and fails
    // because of the unknown id 999.
    rig.settings().roboTable.find(10)->get()->type = RoboDef::TYPE_MBL;
    EXPECT_FALSE(user->summonForSkillTarget(&rig.cell(true, 2, 0)));
}

TEST(RoboSpriteCellEffectTest, ARoboKeepsTheFirstSkillSoundItMade)
{
    BattleFieldRig rig;
    rig.addSkill(2, SkillDef::TARGET_ENEMY, 1000, 0);
    rig.addSkill(3, SkillDef::TARGET_ENEMY, 1000, 0).sound = "zap";
    rig.settings().skillTable.find(3)->get()->extendedSound = "hum";
    rig.addRobo(10, 1000, 0, 1, 2).skills = std::vector<int32_t>{2, 3};
    RoboSprite* robo = rig.settle(true, 10, 1, 1);
    rig.view.clear();
    // Skill 2 has no sound, so nothing plays. This silent call must not count as the first sound,
    // since zap can still be taken up below.
    robo->playSkillSound();
    EXPECT_FALSE(rig.view.has("sound"));
    robo->model->skilldef = *rig.settings().skillTable.find(3);
    robo->playSkillSound();
    robo->playSkillExtendedSound();
    // The current skill is again the one without a sound. The next call still plays zap, which
    // makes the count of 2.
    robo->model->skilldef = *rig.settings().skillTable.find(2);
    robo->playSkillSound();
    const std::string me = std::to_string(robo->model->seqNo);
    // Positional within the canvas width.
    EXPECT_EQ(rig.view.count(me + " sound zap 1 within " + std::to_string(plat::CanvasSize::width)), 2u);
    EXPECT_EQ(rig.view.count(me + " sound hum 1 within " + std::to_string(plat::CanvasSize::width)), 1u);
    robo->playChargeSound();
    EXPECT_TRUE(rig.view.has(me + " sound charge 1 within " + std::to_string(plat::CanvasSize::width)));
}

} // namespace
