/*
 * Checks the rules by which abilities are chosen and applied, and the lookup of ground effects
 * cell by cell. Rolls and draws are passed in as arguments, so outcomes can be stated exactly in
 * tables. An ability passes by its own rate or is drawn from a group by the running sum of the
 * rates; phase, id and flag decide what it concerns. The ground grids tie in by holding indices
 * into lists of such abilities, with -1 for a cell without effect.
 */
#include "tav/data/compati/GroundConditionDef.h"
#include "tav/data/compati/SkillDef.h"

#include <gtest/gtest.h>

#include <random>

using namespace tav;

namespace {

// The group is narrowed to eight bits. It stays at -1 except in the draw test, which puts its
// abilities in group 0.
std::shared_ptr<AbilityDef> ability(int32_t id, int32_t rate, int32_t group = -1)
{
    auto a = std::make_shared<AbilityDef>();
    a->id = id;
    a->rate = rate;
    a->group = int8_t(group);
    return a;
}

} // namespace

TEST(AbilityDef, ChanceAndPhase)
{
    struct Case {
        int32_t rate, roll;
        bool passes;
    };
    // A roll passes when it is below the rate, so 29 passes a rate of 30 and 30 does not. With
    // rolls from 0 to 99, a rate of 100 or more cannot fail and a rate of 0 cannot pass.
    const Case cases[] = {{30, 29, true}, {30, 30, false}, {100, 99, true}, {250, 99, true}, {0, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ability(0, c.rate)->passesChance(c.roll), c.passes) << c.rate << " " << c.roll;

    // About 30 of 100 uniform rolls pass a rate of 30.
    std::mt19937 random(7);
    int passed = 0;
    for (int i = 0; i < 1000; ++i)
        passed += ability(0, 30)->passesChance(int32_t(random() % 100));
    // The seed is fixed, so the count is the same on each run. The margin of 60 is about four
    // standard deviations of 14.5.
    EXPECT_NEAR(passed, 300, 60);

    struct PhaseCase {
        int32_t target, phase, movePhase;
        bool applies;
    };
    const PhaseCase phases[] = {
        {0, 1, -1, true},   // abilities on the hit cells take part in every application
        {1, -1, 0, true},   // a negative phase: whenever abilities are applied
        {2, 0, 0, true},
        {2, 1, 0, false},
        {2, 0, -1, false},  // a move that names no phase gives only the negative phases
    };
    for (const PhaseCase& c : phases) {
        AbilityDef a;
        a.target = int8_t(c.target);
        a.phase = int8_t(c.phase);
        EXPECT_EQ(a.appliesInPhase(c.movePhase), c.applies) << c.target << " " << c.phase << " " << c.movePhase;
    }
}

TEST(AbilityDef, GroupDrawChoosesByRunningSumOfRates)
{
    struct Case {
        int32_t first, second;
        int32_t range;
        std::vector<std::pair<int32_t, int>> draws; // draw → 0 none, 1 first, 2 second
    };
    // A draw starts at 1 and takes the first ability whose running sum reaches it: with 20 and 30,
    // draw 20 gives the first and 21 the second. The range is 100 when the sum is only 50, so 51
    // to 100 choose none; 70 and 80 widen it to 150. Rates that sum to 0 leave nothing to draw.
    const Case cases[] = {
        {20, 30, 100, {{1, 1}, {20, 1}, {21, 2}, {50, 2}, {51, 0}, {100, 0}}},
        {70, 80, 150, {{1, 1}, {70, 1}, {71, 2}, {150, 2}}},
        {0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        const std::vector<std::shared_ptr<AbilityDef>> group = {ability(0, c.first, 0), ability(1, c.second, 0)};
        EXPECT_EQ(AbilityDef::drawRange(group), c.range) << c.first << "+" << c.second;
        for (const auto& [draw, chosen] : c.draws) {
            const auto pick = AbilityDef::chooseInGroup(group, draw);
            // The ids start at 0, so adding 1 keeps 0 free for no choice.
            EXPECT_EQ(pick ? pick->id + 1 : 0, chosen) << c.first << "+" << c.second << " draw " << draw;
        }
    }
}

TEST(AbilityDef, FlagsAndFractionDamageByKind)
{
    struct Case {
        int32_t id, flag;
        bool shots, skills;
    };
    const Case cases[] = {
        {SkillDef::ABILITY_ATTACKOFF, 0, false, false}, // bans nothing
        {SkillDef::ABILITY_ATTACKOFF, SkillDef::FLAG_ATTACKOFF_SHOOT, true, false},
        {SkillDef::ABILITY_ATTACKOFF, SkillDef::FLAG_ATTACKOFF_ALL, true, true},
        {SkillDef::ABILITY_DAMAGEUP, 0, true, true},     // 0 concerns shots and skills
        {SkillDef::ABILITY_DAMAGEUP, SkillDef::FLAG_DAMAGEUP_SKILL, false, true},
        {SkillDef::ABILITY_ANNUL, 0, true, true},
        {SkillDef::ABILITY_ANNUL, SkillDef::FLAG_SHOOT, true, false},
    };
    for (const Case& c : cases) {
        AbilityDef a;
        a.id = c.id;
        a.flag = c.flag;
        EXPECT_EQ(a.concernsShots(), c.shots) << c.id << "/" << c.flag;
        EXPECT_EQ(a.concernsSkills(), c.skills) << c.id << "/" << c.flag;
    }

    AbilityDef fraction;
    fraction.id = SkillDef::ABILITY_DAMAGE_ON_TIME_FRACTION;
    // The value counts in ten-thousandths: 1000 * 50 / 10000 = 5. For 100 that is 0.5, raised to
    // 1, and for 3999 it is 19.995, cut to 19.
    fraction.val = 50;
    EXPECT_EQ(fraction.fractionDamage(1000), 5);
    EXPECT_EQ(fraction.fractionDamage(100), 1) << "at least 1";
    EXPECT_EQ(fraction.fractionDamage(3999), 19) << "truncated";
    fraction.func = SkillDef::FUNCTION_COUNT_TIME;
    EXPECT_TRUE(fraction.showsCountdown());
}

TEST(GroundConditionDef, CellsTakeTheirEffectsFromTheGrids)
{
    GroundConditionDef ground;
    const std::vector<std::vector<int32_t>> none = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
    ground.groundPlayerPoison = none;
    ground.poisonAbilities = std::vector<std::shared_ptr<AbilityDef>>{ability(SkillDef::ABILITY_DAMAGE_ON_TIME, 100)};
    // Cell (0, 2) holds 1 and so takes the second healing ability. The 5 in cell (2, 0) lies past
    // the list of two and must give null instead of a read out of bounds.
    ground.groundEnemyHealing = std::vector<std::vector<int32_t>>{{-1, 0, 1}, {-1, -1, -1}, {5, -1, -1}};
    ground.healingAbilities =
        std::vector<std::shared_ptr<AbilityDef>>{ability(SkillDef::ABILITY_DAMAGE_ON_TIME, 100),
                                                 ability(SkillDef::ABILITY_DAMAGEUP, 100)};
    // Cells (0, 0) and (2, 2) both have 0 hit points, but the second also has a defense-up entry
    // and so does not start broken.
    ground.groundPlayerHP = std::vector<std::vector<int32_t>>{{0, 300, -1}, {-1, -1, -1}, {-1, -1, 0}};
    ground.groundPlayerDefenseUp = std::vector<std::vector<int32_t>>{{-1, -1, -1}, {-1, -1, -1}, {-1, -1, 0}};
    ground.defenseUpAbilities = std::vector<std::shared_ptr<AbilityDef>>{ability(SkillDef::ABILITY_DAMAGEUP, 100)};
    // The grid has a single row, so cell (1, 0) lies outside it and answers -1, as an absent grid
    // does.
    ground.groundEnemyTimerMap = std::vector<std::vector<int32_t>>{{8000, -1, -1}};

    using Effect = GroundConditionDef::Effect;
    for (int32_t k = 0; k < 9; ++k)
        EXPECT_EQ(ground.abilityAt(Effect::Poison, true, k / 3, k % 3), nullptr) << "a grid of -1 lays no poison";
    EXPECT_EQ(ground.abilityAt(Effect::Poison, false, 0, 0), nullptr) << "an absent grid";
    EXPECT_EQ(ground.abilityAt(Effect::Healing, false, 0, 2)->id, SkillDef::ABILITY_DAMAGEUP);
    EXPECT_EQ(ground.abilityAt(Effect::Healing, false, 2, 0), nullptr) << "an index past the list";

    EXPECT_EQ(ground.groundHpAt(true, 0, 1), 300);
    EXPECT_EQ(ground.groundHpAt(false, 0, 1), GroundConditionDef::NO_GROUND);
    EXPECT_TRUE(ground.isBrokenFromStart(true, 0, 0)) << "0 hit points and no effect";
    EXPECT_FALSE(ground.isBrokenFromStart(true, 2, 2)) << "0 hit points under a defense-up cell";
    EXPECT_FALSE(ground.isBrokenFromStart(true, 0, 2));
    EXPECT_EQ(ground.timerAt(false, 0, 0), 8000);
    EXPECT_EQ(ground.timerAt(false, 1, 0), -1) << "outside a short grid";
    EXPECT_EQ(ground.timerAt(true, 0, 0), -1);
}
