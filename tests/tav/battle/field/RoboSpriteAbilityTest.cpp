/*
 * Checks which robos receive a skill's abilities, and how often, when the using robo applies them.
 * A test builds a Caster, gives its skill one or more abilities, then either passes struck cells
 * to applyAbilities or sets a skill target and calls applyAbilitiesForSkillTarget. The outcome is
 * mostly read as the number of status modifiers on the robos, which adds up over the calls of a
 * test. Abilities with target 0 go to the struck cells, while the others spread from the user or
 * from a struck cell as their anchor. Members of a group are drawn by rate, and the skill can hold
 * such a choice until clearChoosenAbilities.
 */
#include "support/BattleFieldRig.h"

#include "tav/battle/field/StatusModifier.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace tav;
using strelltest::BattleFieldRig;
using strelltest::skillAbility;

namespace {

constexpr int32_t POWERUP = SkillDef::ABILITY_POWERUP;

// A player robo on (1, 1) whose skill 2 carries the abilities each test gives it, and enemy robos
// on the whole enemy grid.
struct Caster {
    // The seed goes to the rig, so a test can repeat one setup with different draws, as the group
    // choice test does with seeds 1 to 12.
    explicit Caster(uint64_t seed = 1)
        : rig(seed)
    {
        skill = &rig.addSkill(2, SkillDef::TARGET_ENEMY, 1000, 0);
        // The ability list is optional and has to exist before give() pushes into it.
        skill->abilities.emplace();
        rig.addRobo(10, 1000, 0, 1, 2);
        rig.addRobo(20, 1000);
        user = rig.enter(true, 10, 1, 1);
        // Index i stands at depth i / 3 in lane i % 3. Enemy 4 is on (1, 1), enemies 3, 4 and 5
        // form its line, and 1, 4 and 7 its lane. The expected vectors of the tests follow this
        // order.
        for (int32_t i = 0; i < 9; ++i)
            enemies.push_back(rig.enter(false, 20, i / 3, i % 3));
        rig.run(3000);
    }
    // Returns the same shared object the skill now holds, so a test can still change the ability's
    // fields after it was added.
    std::shared_ptr<AbilityDef> give(std::shared_ptr<AbilityDef> a)
    {
        skill->abilities->push_back(a);
        return a;
    }
    // Goes through the robo to its present cell, so a test that puts another robo on a cell must
    // also replace the entry in enemies.
    SectionSprite& enemyCell(int32_t i) { return enemies[size_t(i)]->getSection(); }
    std::vector<SectionSprite*> enemyCells(std::initializer_list<int32_t> indices)
    {
        std::vector<SectionSprite*> cells;
        for (int32_t i : indices)
            cells.push_back(&enemyCell(i));
        return cells;
    }
    // Counts modifiers of every kind together. A test that mixes two kinds has to tell them apart
    // by getID or sumStatusModifier.
    static size_t carried(const RoboSprite& robo) { return robo.model->modifier.size(); }

    // Declared first because the constructor body fills the pointers below from it. They are plain
    // pointers that Caster does not free.
    BattleFieldRig rig;
    SkillDef* skill;
    RoboSprite* user;
    std::vector<RoboSprite*> enemies;
};

TEST(RoboSpriteAbilityTest, AStruckCellsAbilityRollsOnceForTheWholeApplicationAtAnyPhase)
{
    Caster c;
    // The last three arguments are a rate of 50, group -1 for no group, and phase 3. The calls
    // below pass phases 7 and -1, neither of which is 3.
    c.give(skillAbility(0, 0, POWERUP, 10, 50, -1, 3));
    const auto cells = c.enemyCells({0, 1, 2});
    int landed = 0;
    for (int i = 0; i < 40; ++i) {
        const size_t before = Caster::carried(*c.enemies[0]);
        c.user->applyAbilities(cells, i % 2 ? 7 : -1);
        // The subtraction is unsigned and relies on the count not shrinking in between. No time is
        // run inside the loop, so nothing has a chance to expire.
        const size_t gained = Caster::carried(*c.enemies[0]) - before;
        landed += int(gained);
        // All three cells were struck in one call, so they must agree after each round. A roll per
        // cell would soon let their counts drift apart.
        EXPECT_EQ(Caster::carried(*c.enemies[1]), Caster::carried(*c.enemies[0]));
        EXPECT_EQ(Caster::carried(*c.enemies[2]), Caster::carried(*c.enemies[0]));
    }
    // Forty rolls at 50 % land about 20 times. The wide bounds leave room for chance, yet fail if
    // the rate is ignored in either direction.
    EXPECT_GT(landed, 8);
    EXPECT_LT(landed, 32);
    EXPECT_EQ(Caster::carried(*c.enemies[3]), 0u);
}

TEST(RoboSpriteAbilityTest, AnAbilityAroundTheUserComesOncePerApplication)
{
    Caster c;
    c.give(skillAbility(AbilityDef::TARGET_PLAYER, AbilityDef::EXTENT_ONE, POWERUP));
    // Three calls are three applications, so the user ends with 3 modifiers. The struck enemy gets
    // none, since no ability here has target 0.
    for (int32_t i : {0, 1, 2})
        c.user->applyAbilities(c.enemyCell(i));
    EXPECT_EQ(Caster::carried(*c.user), 3u);
    EXPECT_EQ(Caster::carried(*c.enemies[0]), 0u);
}

TEST(RoboSpriteAbilityTest, AnExtentGetsTheAbilityWholeOrNotAtAllGuardedRobosIncluded)
{
    Caster c;
    // Robo 22 at (2, 2) guards every robo 20 of the grid and is not guarded itself.
    c.rig.addRobo(22);
    // The cell is emptied so that robo 22 can take it, and enemies[8] is replaced at once because
    // enemyCell(8) looks the cell up through that entry.
    c.enemyCell(8).releaseRobo();
    c.enemies[8] = c.rig.enter(false, 22, 2, 2);
    c.rig.run(3000);
    // This changes the settings' entry while the robos 20 are already on the field, and they are
    // expected to follow it.
    c.rig.settings().roboTable.find(20)->get()->guardRoboId = std::vector<int32_t>{22};
    c.give(skillAbility(AbilityDef::TARGET_ENEMY, AbilityDef::EXTENT_ALL, POWERUP, 10, 50));
    c.user->applyAbilities(c.enemyCell(4));
    for (RoboSprite* e : c.enemies)
        EXPECT_EQ(Caster::carried(*e), 0u) << "a guarded anchor anchors nothing";
    int whole = 0;
    for (int i = 0; i < 30; ++i) {
        // Robo 22 is unguarded, so its cell can be the anchor. From there the ability reaches the
        // guarded robos as well, which could not anchor it themselves.
        c.user->applyAbilities(c.enemyCell(8));
        const size_t n = Caster::carried(*c.enemies[8]);
        for (RoboSprite* e : c.enemies)
            ASSERT_EQ(Caster::carried(*e), n) << "one roll for the whole grid";
        // The modifiers pile up over the rounds, so this ends as the number of successful rolls,
        // about 15 of 30.
        whole = int(n);
    }
    EXPECT_GT(whole, 5);
    EXPECT_LT(whole, 25);
}

TEST(RoboSpriteAbilityTest, AGuardedRoboReceivesNothingItselfNorAsAnAnchor)
{
    Caster c;
    // Robo 20 is named as its own guard, so with nine of them on the grid each one has others to
    // guard it.
    c.rig.settings().roboTable.find(20)->get()->guardRoboId = std::vector<int32_t>{20};
    c.give(skillAbility(0, 0, POWERUP));
    c.give(skillAbility(AbilityDef::TARGET_ENEMY, AbilityDef::EXTENT_LINE, POWERUP));
    // Covers both ways to receive: cells 0 and 4 are struck directly, and each would also anchor
    // its line.
    c.user->applyAbilities(c.enemyCells({0, 4}));
    for (RoboSprite* e : c.enemies)
        EXPECT_EQ(Caster::carried(*e), 0u);
    // The user's own cell anchors regardless.
    c.give(skillAbility(AbilityDef::TARGET_PLAYER, AbilityDef::EXTENT_ONE, POWERUP));
    c.user->applyAbilities(c.enemyCells({0}));
    EXPECT_EQ(Caster::carried(*c.user), 1u);
}

TEST(RoboSpriteAbilityTest, PhasesAndExtentsAroundAnAnchor)
{
    Caster c;
    c.give(skillAbility(AbilityDef::TARGET_ENEMY, AbilityDef::EXTENT_COLUMN, POWERUP, 10, 100, -1, 1));
    // Sets the stencil on the returned ability. Unlike the abilities for struck cells, these two
    // wait for their own phase: 1 for the lane and 2 for the cross.
    c.give(skillAbility(AbilityDef::TARGET_ENEMY, AbilityDef::EXTENT_POSITION_SELF, POWERUP, 10, 100, -1, 2))->position =
        SkillDef::POSITION_CROSS;
    EXPECT_TRUE(c.user->hasAbilityPhase(1));
    EXPECT_FALSE(c.user->hasAbilityPhase(3));
    // Phase 0 matches neither ability, so nothing may land yet.
    c.user->applyAbilities(c.enemyCell(4), 0);
    EXPECT_EQ(Caster::carried(*c.enemies[4]), 0u);
    c.user->applyAbilities(c.enemyCell(4), 1);
    std::vector<size_t> got;
    for (RoboSprite* e : c.enemies)
        got.push_back(Caster::carried(*e));
    EXPECT_EQ(got, (std::vector<size_t>{0, 1, 0, 0, 1, 0, 0, 1, 0})) << "the anchor's lane";
    // Only the local vector is emptied, not the robos' modifiers. The next result is therefore the
    // sum of the lane (1, 4, 7) and the cross (0, 1, 3), which gives cell 1 a count of 2.
    c.user->applyAbilities(c.enemyCell(0), 2);
    got.clear();
    for (RoboSprite* e : c.enemies)
        got.push_back(Caster::carried(*e));
    // The cross around (0, 0), clipped to the grid: (0, 0), (0, 1) and (1, 0).
    EXPECT_EQ(got, (std::vector<size_t>{1, 2, 0, 1, 1, 0, 0, 1, 0}));
}

TEST(RoboSpriteAbilityTest, GroupDrawsByTheirRates)
{
    struct Case {
        std::vector<int32_t> rates;
        std::vector<double> shares;  // per member, then nothing
    };
    // Rates that sum to less than 100 leave the rest for no ability: 30 and 20 leave 0.5. Above
    // 100 they are scaled by their sum, so 80 and 70 become 80/150 and 70/150 with nothing left
    // over. Two zero rates choose nothing.
    const Case cases[] = {{{30, 20}, {0.3, 0.2, 0.5}}, {{80, 70}, {80 / 150.0, 70 / 150.0, 0}}, {{0, 0}, {0, 0, 1}}};
    for (const Case& c : cases) {
        Caster caster;
        std::vector<std::shared_ptr<AbilityDef>> members;
        for (int32_t rate : c.rates)
            members.push_back(skillAbility(0, 0, POWERUP, 10, rate, 4));
        std::vector<int> counts(members.size() + 1);
        constexpr int DRAWS = 3000;
        for (int i = 0; i < DRAWS; ++i) {
            // The group is cleared and refilled for each draw. Members left from an earlier round
            // would distort the shares.
            caster.user->clearGroupAbility();
            for (const auto& m : members)
                caster.user->setGroupAbility(m);
            const auto& chosen = caster.user->chooseGroupAbilities(-1);
            ASSERT_LE(chosen.size(), 1u);
            // Starts at the extra last slot, which counts the draws that chose nothing. Members
            // are recognised by pointer identity.
            size_t which = members.size();
            for (size_t k = 0; k < members.size(); ++k)
                if (!chosen.empty() && chosen[0] == members[k])
                    which = k;
            ++counts[which];
        }
        // With 3000 draws the standard deviation of a share is at most about 0.009, so 0.03 is a
        // little over three of them.
        for (size_t k = 0; k < counts.size(); ++k)
            EXPECT_NEAR(counts[k] / double(DRAWS), c.shares[k], 0.03) << c.rates[0] << " member " << k;
    }
}

TEST(RoboSpriteAbilityTest, OneGroupChoiceHoldsForAWholeSkillUse)
{
    // Two alternatives of one group on the struck cells; three cells struck one by one.
    auto spread = [](bool same, uint64_t seed) {
        Caster c(seed);
        c.skill->useSameGroupAbility = same;
        // The two rates sum to 100, so one of the alternatives is chosen at every draw and the
        // kinds below differ only by which one it was.
        auto a = c.give(skillAbility(0, 0, POWERUP, 10, 50, 0));
        auto b = c.give(skillAbility(0, 0, SkillDef::ABILITY_AVOID, 10, 50, 0));
        std::vector<int32_t> kinds;
        for (int32_t i : {0, 1, 2}) {
            c.user->applyAbilities(c.enemyCell(i));
            const auto& mods = c.enemies[size_t(i)]->model->modifier;
            // Each cell is struck once, so its first modifier tells which alternative came. -1
            // stands for none.
            kinds.push_back(mods.empty() ? -1 : mods.front()->getID());
        }
        // Ends the skill use. Without it a held choice would also serve cell 3, and the fourth
        // kind could not differ.
        c.user->clearChoosenAbilities();
        c.user->applyAbilities(c.enemyCell(3));
        const auto& mods = c.enemies[3]->model->modifier;
        kinds.push_back(mods.empty() ? -1 : mods.front()->getID());
        return kinds;
    };
    int differs = 0;
    int laterDiffers = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        const std::vector<int32_t> held = spread(true, seed);
        EXPECT_EQ(held[1], held[0]);
        EXPECT_EQ(held[2], held[0]);
        // A fresh draw matches the first half of the time, so one seed proves little. That all
        // twelve match by chance has odds of 1 in 4096.
        laterDiffers += held[3] != held[0];
        const std::vector<int32_t> fresh = spread(false, seed);
        differs += fresh[0] != fresh[1] || fresh[1] != fresh[2];
    }
    EXPECT_GT(differs, 0) << "without the flag each cell draws anew";
    EXPECT_GT(laterDiffers, 0) << "the next skill use draws again";
}

TEST(RoboSpriteAbilityTest, TheSavedChoiceOfTheStruckCellsServesTheAnchoredAbilitiesToo)
{
    Caster c;
    c.skill->useSameGroupAbility = true;
    auto member = c.give(skillAbility(0, 0, POWERUP, 10, 100, 0));
    // Target 0 together with a line extent makes this member count both for the struck cell and
    // for the line around it.
    member->extent = AbilityDef::EXTENT_LINE;
    // At rate 100 this member would surely come if its group were drawn, so its absence shows that
    // the saved choice was used instead.
    c.give(skillAbility(AbilityDef::TARGET_ENEMY, AbilityDef::EXTENT_ONE, SkillDef::ABILITY_AVOID, 10, 100, 1));
    c.user->applyAbilities(c.enemyCell(3));
    // The struck cell gets the target-0 member twice (once as struck, once through its line as
    // an anchor); its line gets it once; the anchored group is never drawn.
    EXPECT_EQ(Caster::carried(*c.enemies[3]), 2u);
    EXPECT_EQ(Caster::carried(*c.enemies[4]), 1u);
    EXPECT_EQ(c.enemies[3]->model->sumStatusModifier(SkillDef::ABILITY_AVOID), 0);
}

TEST(RoboSpriteAbilityTest, AnEmptySavedChoiceStillStandsForItsPhase)
{
    // The struck cells' group has no chance at all; the anchored group would always be drawn.
    for (bool same : {true, false}) {
        Caster c;
        // With the flag, a draw that yielded nothing must be remembered as made, or the anchored
        // group would be drawn and both cells would end at 1. Without it, each cell does get the
        // anchored ability.
        c.skill->useSameGroupAbility = same;
        c.give(skillAbility(0, 0, POWERUP, 10, 0, 0));
        c.give(skillAbility(AbilityDef::TARGET_ENEMY, AbilityDef::EXTENT_ONE, SkillDef::ABILITY_AVOID, 10, 100, 1));
        c.user->applyAbilities(c.enemyCell(3));
        c.user->applyAbilities(c.enemyCell(4));
        const size_t expected = same ? 0u : 1u;
        EXPECT_EQ(Caster::carried(*c.enemies[3]), expected) << "same group choice " << same;
        EXPECT_EQ(Caster::carried(*c.enemies[4]), expected) << "same group choice " << same;
    }
}

TEST(RoboSpriteAbilityTest, AReceiverShowsItsIconCountdownAndEffect)
{
    Caster c;
    auto a = c.give(skillAbility(0, 0, POWERUP));
    // The flag selects the icon: this ability shows a BuffIcon, while the second one leaves it
    // unset and shows a DebuffIcon.
    a->isBuff = true;
    a->efxId = 7;
    a->func = SkillDef::FUNCTION_COUNT_TIME;
    a->time = 5000;
    a->effect = "eff_powerup";
    auto d = c.give(skillAbility(0, 0, SkillDef::ABILITY_DAMAGEUP));
    d->efxId = 3;
    c.skill->buffEfx = "eff_buff";
    c.rig.view.clear();
    c.user->applyAbilities(c.enemyCell(0));
    const std::string who = std::to_string(c.enemies[0]->model->seqNo);
    EXPECT_TRUE(c.rig.view.has(who + " cue BuffIcon 7"));
    EXPECT_TRUE(c.rig.view.has(who + " cue DebuffIcon 3"));
    EXPECT_TRUE(c.rig.view.has(who + " cue CountTime 5000"));
    EXPECT_EQ(c.rig.view.count("effect eff_powerup"), 1u);
    // Two abilities land on the robo, but the skill's own effect is shown once.
    EXPECT_EQ(c.rig.view.count("effect eff_buff"), 1u);
}

TEST(RoboSpriteAbilityTest, TheCellsOfASkillsExtentAroundItsTarget)
{
    struct Case {
        int32_t extent;
        int32_t position;
        int32_t targetIndex;
        std::vector<size_t> reached;  // per enemy cell
    };
    // The row behind enemy 4 is index 7, so JUST_BACK gives 4 and 7. From 7 there is no row behind
    // and only the target remains. The corner stencil has a fixed place on the grid and takes 0,
    // 2, 6 and 8 whatever the target.
    const std::vector<Case> cases = {
        {SkillDef::EXTENT_ONE, 0, 4, {0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {SkillDef::EXTENT_LINE, 0, 4, {0, 0, 0, 1, 1, 1, 0, 0, 0}},
        {SkillDef::EXTENT_COLUMN, 0, 4, {0, 1, 0, 0, 1, 0, 0, 1, 0}},
        {SkillDef::EXTENT_ALL, 0, 4, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {SkillDef::EXTENT_JUST_BACK, 0, 4, {0, 0, 0, 0, 1, 0, 0, 1, 0}},
        {SkillDef::EXTENT_JUST_BACK, 0, 7, {0, 0, 0, 0, 0, 0, 0, 1, 0}},
        {SkillDef::EXTENT_POSITION, SkillDef::POSITION_CORNER, 0, {1, 0, 1, 0, 0, 0, 1, 0, 1}},
        {SkillDef::EXTENT_AROUND_BACK, 0, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {SkillDef::EXTENT_BACK_SIDE, 0, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& k : cases) {
        Caster c;
        c.skill->extent = int16_t(k.extent);
        c.skill->position = k.position;
        c.give(skillAbility(0, 0, POWERUP));
        // applyAbilitiesForSkillTarget takes no cell and works from this target, so it has to be
        // set first.
        c.user->setSkillTarget(&c.enemyCell(k.targetIndex));
        c.user->applyAbilitiesForSkillTarget();
        std::vector<size_t> got;
        for (RoboSprite* e : c.enemies)
            got.push_back(Caster::carried(*e));
        EXPECT_EQ(got, k.reached) << k.extent;
    }
    // The self-centred stencil lies on the user's own grid.
    Caster c;
    c.skill->extent = SkillDef::EXTENT_POSITION_SELF;
    // This stencil covers index 4, which is (1, 1), the user's own cell. Enemy 4 stays at 0
    // although it has the same index and the skill target is on the enemy grid.
    c.skill->position = SkillDef::POSITION_4;
    c.give(skillAbility(0, 0, POWERUP));
    c.user->setSkillTarget(&c.enemyCell(0));
    c.user->applyAbilitiesForSkillTarget();
    EXPECT_EQ(Caster::carried(*c.user), 1u);
    EXPECT_EQ(Caster::carried(*c.enemies[4]), 0u);
}

TEST(RoboSpriteAbilityTest, WithoutACellOnlyTheAbilitiesAroundTheUserTakeEffect)
{
    Caster c;
    // The widest extent, so an empty result cannot come from too small a reach. No skill target is
    // set in this test.
    c.skill->extent = SkillDef::EXTENT_ALL;
    c.give(skillAbility(0, 0, POWERUP));
    c.give(skillAbility(AbilityDef::TARGET_PLAYER, AbilityDef::EXTENT_ONE, SkillDef::ABILITY_AVOID));
    c.user->applyAbilitiesForSkillTarget();
    EXPECT_EQ(Caster::carried(*c.user), 1u);
    for (RoboSprite* e : c.enemies)
        EXPECT_EQ(Caster::carried(*e), 0u);
}

TEST(RoboSpriteAbilityTest, ThePowerUpByIdSkillReachesTheRobosItNames)
{
    Caster c;
    c.skill->type = SkillDef::TYPE_POWERUP_ID;
    // The receivers are picked by this list. The skill target is the user's own cell, yet the
    // user, a robo 10, gets nothing, and neither does the robo 20 on the same side.
    c.skill->typeParam = std::vector<int32_t>{21};
    c.rig.addRobo(21);
    c.give(skillAbility(0, 0, POWERUP));
    RoboSprite* named = c.rig.enter(true, 21, 2, 2);
    RoboSprite* other = c.rig.enter(true, 20, 0, 0);
    // The two robos entered after Caster's own run, so they need time of their own.
    c.rig.run(3000);
    c.user->setSkillTarget(&c.user->getSection());
    c.user->applyAbilitiesForSkillTarget();
    EXPECT_EQ(Caster::carried(*named), 1u);
    EXPECT_EQ(Caster::carried(*other), 0u);
    EXPECT_EQ(Caster::carried(*c.user), 0u);
}

} // namespace
