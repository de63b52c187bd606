/*
 * Checks how ground conditions act on cells and on the robos standing there. A test builds a
 * Ground, may still adjust its definition, applies it with setUp() or as a skill's condition, then
 * settles robos and damages them. Damage to a robo wears the cell below it; once the ground HP
 * turns negative, a hidden trap such as poison springs, while a zone such as healing, active on
 * intact ground, ends. What a robo received is mostly read from its status modifiers, found by
 * their effect id.
 */
#include "support/BattleFieldRig.h"

#include "tav/battle/field/StatusModifier.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/SkillDef.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tav;
using strelltest::BattleFieldRig;
using strelltest::groundMatrix;

namespace {

// The ids differ because carries() tells modifiers apart by this number alone; a shared one would
// hide a missing effect.
constexpr int32_t POISON_EFX = 2;
constexpr int32_t BURNING_EFX = 11;
constexpr int32_t HEALING_EFX = 10;
constexpr int32_t ATTACK_UP_EFX = 12;

// The default of 60000 ms is far longer than the runs written out below, so a modifier that
// vanishes was taken away and did not run out. Tests of the running out set time to 300.
std::shared_ptr<AbilityDef> groundAbility(int32_t type, int32_t id, int32_t val, int32_t efxId, int32_t time = 60000)
{
    auto a = strelltest::ability(id, val, 0, time, 1000, efxId);
    a->type = int8_t(type);
    a->rate = 100;
    // A range test on the type constants: whatever lies from TYPE_GROUND_HEALING to
    // TYPE_GROUND_DEFUP is a buff, so this depends on their numeric order.
    a->isBuff = type >= AbilityDef::TYPE_GROUND_HEALING && type <= AbilityDef::TYPE_GROUND_DEFUP;
    a->color = int32_t(0xFF000000u | uint32_t(type) * 0x101010u);
    return a;
}

// Ground condition 1 on the player's grid: per cell its ground HP and which of the poison (p),
// burning that spares flyers (b), healing (h) and attack-up (a) effects it has.
struct Ground {
    struct Cell {
        int32_t ix, iy, hp;
        std::string kinds;
    };
    explicit Ground(std::vector<Cell> cells, double damageRate = 1, int32_t timer = -1)
    {
        def = &rig.addGroundCondition(1);
        def->groundPlayerDamageRate = float(damageRate);
        // -1 stands for no ground HP and no effect. Only the listed cells get other values, so the
        // remaining ones stay plain ground that robos can be moved to.
        auto hp = groundMatrix(-1);
        auto poison = groundMatrix(-1);
        auto burning = groundMatrix(-1);
        auto healing = groundMatrix(-1);
        auto attackUp = groundMatrix(-1);
        for (const Cell& c : cells) {
            hp[size_t(c.ix)][size_t(c.iy)] = c.hp;
            for (char k : c.kinds) {
                // A letter other than p, b and h falls through to attack-up.
                auto& m = k == 'p' ? poison : k == 'b' ? burning : k == 'h' ? healing : attackUp;
                m[size_t(c.ix)][size_t(c.iy)] = 0;
            }
        }
        def->groundPlayerHP = hp;
        def->groundPlayerPoison = poison;
        def->groundPlayerBurning = burning;
        def->groundPlayerHealing = healing;
        def->groundPlayerAttackUp = attackUp;
        def->groundPlayerTimerMap = groundMatrix(timer);
        def->poisonAbilities = std::vector<std::shared_ptr<AbilityDef>>{
            groundAbility(AbilityDef::TYPE_GROUND_POISON, SkillDef::ABILITY_DAMAGE_ON_TIME, 15, POISON_EFX)};
        def->burningAbilities = std::vector<std::shared_ptr<AbilityDef>>{groundAbility(
            AbilityDef::TYPE_GROUND_BURNING_DEFECATE_SKY, SkillDef::ABILITY_DAMAGE_ON_TIME, 25, BURNING_EFX)};
        def->healingAbilities = std::vector<std::shared_ptr<AbilityDef>>{
            groundAbility(AbilityDef::TYPE_GROUND_HEALING, SkillDef::ABILITY_DAMAGE_ON_TIME, -20, HEALING_EFX)};
        def->attackUpAbilities = std::vector<std::shared_ptr<AbilityDef>>{
            groundAbility(AbilityDef::TYPE_GROUND_ATKUP, SkillDef::ABILITY_POWERUP, -20, ATTACK_UP_EFX)};
        rig.settings().rule->groundConditionColor = std::vector<int32_t>{int32_t(0x80FFFFFFu), -1, -1, -1, -1, -1, -1};
        // The HP is far above the hits dealt below, the largest being 5000, so a robo dies only
        // through kill().
        rig.addRobo(10, 100000);
        rig.addRobo(40, 100000).type = RoboDef::TYPE_AIR;
    }
    // Changes to def, such as an ability's time, are made before this call, which puts the
    // condition on the cells.
    void setUp() { rig.setGroundCondition(1); }
    SectionSprite& cell(int32_t ix, int32_t iy) { return rig.cell(true, ix, iy); }
    static bool carries(const RoboSprite& robo, int32_t efxId) { return robo.model->existsStatusModifierEfx(efxId); }

    BattleFieldRig rig;
    GroundConditionDef* def;
};

TEST(SectionSpriteGroundTest, CellsStartIntactBrokenDestroyedOrWithoutGround)
{
    struct Case {
        int32_t hp;
        std::string kinds;
        bool canDestroy, destroyed, poisonShown, placeable;
    };
    const Case cases[] = {
        {100, "p", true, false, false, true},   // intact ground hides its trap
        {0, "", true, true, false, false},      // nothing there: destroyed from the start
        {0, "p", false, false, true, true},     // a trap without ground: shown, never destroyed
        {-1, "p", false, false, true, true},
        {100, "", true, false, false, true},
        {-1, "", false, false, false, true},
    };
    for (const Case& c : cases) {
        Ground g({{1, 1, c.hp, c.kinds}});
        g.setUp();
        SectionSprite& cell = g.cell(1, 1);
        EXPECT_EQ(cell.canDestroy, c.canDestroy) << c.hp << c.kinds;
        EXPECT_EQ(cell.destroyed, c.destroyed) << c.hp << c.kinds;
        EXPECT_EQ(cell.poisonShown, c.poisonShown) << c.hp << c.kinds;
        EXPECT_EQ(cell.isRoboSizePlaceable(0), c.placeable) << c.hp << c.kinds;
        // A starting HP of 0 stays 0, while wear that ends on exactly 0 is stored as -1, as the
        // wear test shows.
        EXPECT_EQ(cell.groundHP, c.hp);
    }
    // A cell the condition does not name, and an id the settings do not know.
    Ground g({{1, 1, 100, "p"}});
    g.setUp();
    EXPECT_EQ(g.cell(2, 2).groundHP, -1);
    EXPECT_FALSE(g.cell(2, 2).hasGroundEffect);
    EXPECT_EQ(g.rig.cell(false, 1, 1).groundHP, -1) << "the enemy grid has no matrices";
    SectionSprite& other = g.rig.cell(true, 0, 0);
    // Cleared first, so that the null afterwards shows that the unknown id set nothing.
    other.groundCondition = nullptr;
    other.setupGroundCondtionSprite(7);
    EXPECT_EQ(other.groundCondition, nullptr);
}

TEST(SectionSpriteGroundTest, IntactGroundHidesItsTrapUntilDamageBreaksIt)
{
    Ground g({{1, 1, 100, "p"}});
    g.setUp();
    RoboSprite* robo = g.rig.settle(true, 10, 1, 1);
    SectionSprite& cell = g.cell(1, 1);
    EXPECT_FALSE(Ground::carries(*robo, POISON_EFX));
    robo->damaged(60, RoboSprite::DAMAGED_EFFECT_NORMAL);
    EXPECT_EQ(cell.groundHP, 40);
    EXPECT_FALSE(Ground::carries(*robo, POISON_EFX));
    robo->damaged(60, RoboSprite::DAMAGED_EFFECT_NORMAL);
    EXPECT_EQ(cell.groundHP, -20);
    EXPECT_TRUE(cell.poisonShown);
    EXPECT_TRUE(Ground::carries(*robo, POISON_EFX)) << "sprung at once on a settled robo";
    robo->damaged(60, RoboSprite::DAMAGED_EFFECT_NORMAL);
    EXPECT_EQ(cell.groundHP, -20) << "broken ground wears no further";
    // Still one modifier after the third hit: a sprung trap is not added again.
    EXPECT_EQ(robo->model->modifier.size(), 1u);
}

TEST(SectionSpriteGroundTest, WearByTheDamageRate)
{
    struct Case {
        double rate;
        std::vector<int32_t> hits;
        int32_t hp;
    };
    // Each hit takes its damage times the rate from 100: one 600 leaves -500, after which the
    // second is ignored, and two hits of 50 at 0.5 take 25 each and leave 50.
    const Case cases[] = {
        {1, {600}, -500},          // one big hit, once
        {1, {600, 600}, -500},
        {0.5, {50, 50}, 50},
        {0.5, {33}, 83},           // 100 - 16.5, cut toward zero
        {0, {5000}, 100},          // never worn
        {1, {100}, -1},            // worn to exactly nothing counts as worn through
    };
    for (const Case& c : cases) {
        Ground g({{1, 1, 100, "p"}}, c.rate);
        g.setUp();
        RoboSprite* robo = g.rig.settle(true, 10, 1, 1);
        for (int32_t hit : c.hits)
            robo->damaged(hit, RoboSprite::DAMAGED_EFFECT_NORMAL);
        EXPECT_EQ(g.cell(1, 1).groundHP, c.hp) << c.rate;
        EXPECT_EQ(g.cell(1, 1).poisonShown, c.hp < 0) << c.rate;
    }
}

TEST(SectionSpriteGroundTest, AFireThatSparesFlyersSparesTheRestOfTheirGroundToo)
{
    // Robo 40 is the flyer. The cell has both fire and healing, and the flyer gets neither of
    // them, nor the tint.
    for (int32_t roboId : {10, 40}) {
        Ground g({{1, 1, -1, "bh"}});
        g.setUp();
        RoboSprite* robo = g.rig.settle(true, roboId, 1, 1);
        g.rig.run(100);
        const bool flyer = roboId == 40;
        EXPECT_EQ(Ground::carries(*robo, BURNING_EFX), !flyer) << roboId;
        EXPECT_EQ(Ground::carries(*robo, HEALING_EFX), !flyer) << "arrival gives a flyer no zone";
        // Cues on a robo begin with its seqNo, which ties a cue to that one robo.
        EXPECT_EQ(g.rig.view.has(std::to_string(robo->model->seqNo) + " cue GroundTint"), !flyer);
    }
}

TEST(SectionSpriteGroundTest, ARoboMovedOffKeepsItsPoisonAndLosesBurningZonesAndTint)
{
    Ground g({{0, 0, -1, "p"}, {0, 2, -1, "ah"}});
    g.setUp();
    RoboSprite* poisoned = g.rig.settle(true, 10, 0, 0);
    RoboSprite* zoned = g.rig.settle(true, 10, 0, 2);
    ASSERT_TRUE(Ground::carries(*poisoned, POISON_EFX));
    ASSERT_TRUE(Ground::carries(*zoned, ATTACK_UP_EFX));
    g.rig.view.clear();
    // The cells moved to have no effects. Poison goes along because a trap's modifier stays with
    // the robo, while a zone's modifier depends on standing in the cell and ends on leaving it.
    g.cell(0, 0).replaceRobo(g.cell(2, 0));
    g.cell(0, 2).replaceRobo(g.cell(2, 2));
    EXPECT_TRUE(Ground::carries(*poisoned, POISON_EFX));
    EXPECT_FALSE(Ground::carries(*zoned, ATTACK_UP_EFX));
    EXPECT_FALSE(Ground::carries(*zoned, HEALING_EFX));
    EXPECT_TRUE(g.rig.view.has(std::to_string(zoned->model->seqNo) + " cue GroundTintRemoved"));
    EXPECT_TRUE(g.rig.view.has(std::to_string(poisoned->model->seqNo) + " cue GroundTintRemoved"));
}

TEST(SectionSpriteGroundTest, AZoneRunningOutIsGivenAgainWhileTheRoboStays)
{
    Ground g({{1, 1, -1, "h"}});
    g.def->healingAbilities->front()->time = 300;
    g.setUp();
    RoboSprite* robo = g.rig.settle(true, 10, 1, 1);
    const std::string icon = std::to_string(robo->model->seqNo) + " cue BuffIcon " + std::to_string(HEALING_EFX);
    g.rig.view.clear();
    // 60 frames of 16 ms make 960 ms, enough for a 300 ms zone to end three times. The size is
    // checked every frame, so an overlap of the old modifier and the new one would be seen.
    for (int i = 0; i < 60; ++i) {
        g.rig.frame(16);
        EXPECT_LE(robo->model->modifier.size(), 1u);
    }
    EXPECT_GE(g.rig.view.count(icon), 2u) << "given again after each 300 ms";
    // A trap's modifier comes again only while its picture shows.
    Ground t({{1, 1, -1, "p"}});
    t.def->poisonAbilities->front()->time = 300;
    t.setUp();
    RoboSprite* poisoned = t.rig.settle(true, 10, 1, 1);
    const std::string trapIcon = std::to_string(poisoned->model->seqNo) + " cue DebuffIcon " + std::to_string(POISON_EFX);
    t.rig.view.clear();
    t.rig.run(1000);
    EXPECT_GE(t.rig.view.count(trapIcon), 2u);
    // Removing the condition hides the trap's picture. The 1000 ms that follow outlast a 300 ms
    // modifier still running, and no new icon may appear in them.
    t.cell(1, 1).removeGroundCondition();
    t.rig.view.clear();
    t.rig.run(1000);
    EXPECT_FALSE(Ground::carries(*poisoned, POISON_EFX));
    EXPECT_EQ(t.rig.view.count(trapIcon), 0u);
}

TEST(SectionSpriteGroundTest, AGroundAbilityWithoutAnIconIdIsNotStackedEveryFrame)
{
    Ground g({{1, 1, -1, "h"}});
    // With -1 there is no icon id to find the modifier by, yet it has to be recognised as present.
    // It lasts 60000 ms, so a second entry could only be a duplicate.
    g.def->healingAbilities->front()->efxId = -1;
    g.setUp();
    RoboSprite* robo = g.rig.settle(true, 10, 1, 1);
    g.rig.run(1000);
    EXPECT_EQ(robo->model->modifier.size(), 1u);
}

TEST(SectionSpriteGroundTest, ARoboMidVolleyTakesTheSprungTrapOnceSettled)
{
    Ground g({{0, 1, 100, "p"}});
    g.setUp();
    g.rig.addRobo(20, 100000);
    RoboSprite* robo = g.rig.settle(true, 10, 0, 1);
    g.rig.settle(false, 20, 0, 1);
    // The hit has to land in STATE_SHOOT: a settled robo would take the sprung trap at once, as in
    // the test of intact ground.
    ASSERT_TRUE(g.rig.runUntilState(*robo, RoboSprite::STATE_SHOOT));
    robo->damaged(500, RoboSprite::DAMAGED_EFFECT_NORMAL);
    EXPECT_TRUE(g.cell(0, 1).poisonShown);
    EXPECT_FALSE(Ground::carries(*robo, POISON_EFX));
    ASSERT_TRUE(g.rig.runUntilState(*robo, RoboSprite::STATE_IDLE));
    g.rig.run(50);
    EXPECT_TRUE(Ground::carries(*robo, POISON_EFX));
}

TEST(SectionSpriteGroundTest, ASkillsConditionShowsNothingUntilAHitArmsItForItsTime)
{
    Ground g({{1, 1, -1, "p"}, {2, 2, -1, "h"}}, 1, 5000);
    // Set on the grid instead of through setUp(), the condition counts as a skill's: the cells
    // hold it but show nothing until addGroundTrapBySkill().
    g.rig.grid(true).setGroundConditon(1);
    SectionSprite& cell = g.cell(1, 1);
    EXPECT_FALSE(cell.poisonShown) << "a skill's condition stays hidden";
    EXPECT_FALSE(cell.alertFrameShown);
    cell.addGroundTrapBySkill();
    EXPECT_TRUE(cell.poisonShown) << "an empty cell is armed at once";
    RoboSprite* robo = g.rig.settle(true, 10, 1, 1);
    EXPECT_TRUE(Ground::carries(*robo, POISON_EFX)) << "on arrival";
    cell.addGroundTrapBySkill();
    // 4900 ms after the second hit is within its 5000; 200 more make 5100. The trap's end then
    // takes the poison with it, although the ability's own 60000 ms are not up.
    g.rig.run(4900);
    EXPECT_TRUE(cell.poisonShown) << "each hit starts the time again";
    g.rig.run(200);
    EXPECT_FALSE(cell.poisonShown);
    EXPECT_FALSE(Ground::carries(*robo, POISON_EFX));
    cell.addGroundTrapBySkill();
    EXPECT_TRUE(cell.poisonShown) << "armed again";
    EXPECT_TRUE(Ground::carries(*robo, POISON_EFX));
    // At the end of the battle no hit arms a cell any more.
    g.rig.grid(true).removeAllGroundCondition();
    EXPECT_FALSE(cell.poisonShown);
    EXPECT_FALSE(Ground::carries(*robo, POISON_EFX));
    // This cell was never armed before, so a healingVal of 0 shows that the hit gave it nothing.
    g.cell(2, 2).addGroundTrapBySkill();
    EXPECT_EQ(g.cell(2, 2).healingVal, 0);
}

TEST(SectionSpriteGroundTest, ARoboDyingOnBrokenGroundDestroysTheCell)
{
    Ground g({{0, 0, 100, "p"}, {0, 1, 100, ""}});
    g.setUp();
    RoboSprite* onTrap = g.rig.settle(true, 10, 0, 0);
    RoboSprite* onPlain = g.rig.settle(true, 10, 0, 1);
    // Both grounds go to 100 - 200 = -100, so that the robos die on ground already broken, which
    // is what destroys the cell.
    onTrap->damaged(200, RoboSprite::DAMAGED_EFFECT_NORMAL);
    onPlain->damaged(200, RoboSprite::DAMAGED_EFFECT_NORMAL);
    EXPECT_FALSE(g.cell(0, 1).poisonShown);
    g.rig.kill(*onTrap);
    g.rig.kill(*onPlain);
    g.rig.run(1500);
    EXPECT_TRUE(g.cell(0, 0).destroyed);
    EXPECT_TRUE(g.cell(0, 0).destroyedShown);
    EXPECT_TRUE(g.cell(0, 1).destroyed) << "breakable ground without effects is destroyed too";
    EXPECT_FALSE(g.cell(0, 0).isRoboSizePlaceable(0));
    // Two destroyed cells out of nine are not enough; the answer turns true once all nine are.
    EXPECT_FALSE(g.rig.grid(true).checkGroundAllBreak());
    for (size_t i = 0; i < 9; ++i)
        g.rig.grid(true).member(i).destroyed = true;
    EXPECT_TRUE(g.rig.grid(true).checkGroundAllBreak());
}

TEST(SectionSpriteGroundTest, ARetryStartsFromTheBattlesTerrain)
{
    Ground g({{0, 0, 100, "p"}});
    g.setUp();
    RoboSprite* robo = g.rig.settle(true, 10, 0, 0);
    robo->damaged(150, RoboSprite::DAMAGED_EFFECT_NORMAL);
    g.rig.kill(*robo);
    g.rig.run(1500);
    ASSERT_TRUE(g.cell(0, 0).destroyed);
    // Setting up again takes the HP from the definition, back to 100 from the worn -50, and clears
    // the destroyed mark, so the trap is hidden once more.
    g.rig.grid(true).initGroundCondtion();
    EXPECT_EQ(g.cell(0, 0).groundHP, 100);
    EXPECT_FALSE(g.cell(0, 0).destroyed);
    EXPECT_FALSE(g.cell(0, 0).poisonShown);
    EXPECT_TRUE(g.cell(0, 0).canDestroy);
}

TEST(SectionSpriteGroundTest, AZoneBreaksWithItsGround)
{
    Ground g({{1, 1, 100, "h"}});
    g.setUp();
    RoboSprite* robo = g.rig.settle(true, 10, 1, 1);
    g.rig.run(100);
    ASSERT_TRUE(Ground::carries(*robo, HEALING_EFX));
    robo->damaged(50, RoboSprite::DAMAGED_EFFECT_NORMAL);
    // The frame fades with the ground: 50 of 100 HP left gives an alpha of 0.5.
    EXPECT_DOUBLE_EQ(g.cell(1, 1).alertFrameAlpha, 0.5);
    // 50 - 80 = -30 breaks the ground. Breaking springs a trap but ends a zone: the modifier goes
    // at once and the cell drops its ability, so later frames have nothing to give.
    robo->damaged(80, RoboSprite::DAMAGED_EFFECT_NORMAL);
    EXPECT_FALSE(Ground::carries(*robo, HEALING_EFX));
    EXPECT_EQ(g.cell(1, 1).healingAbilitiy, nullptr);
    g.rig.run(500);
    EXPECT_FALSE(Ground::carries(*robo, HEALING_EFX)) << "not given again";
}

} // namespace
