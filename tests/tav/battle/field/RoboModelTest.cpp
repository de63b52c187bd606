/*
 * Checks the values a robo model derives from its settings: cost, hit points, weapon and skill
 * power, starting gauge and the skill in use. Static functions are tried on a bare definition, and
 * models set up through the rig's battle show the same sums arriving in their getters. Definitions
 * go into the rig before a model is set up, because setup looks them up by id and throws if one is
 * absent. The sequence counter is static and shared by all models, so tests compare it relative to
 * another model.
 */
#include "support/BattleFieldRig.h"

#include "tav/battle/field/RoboModel.h"
#include "tav/data/compati/AbilityDef.h"
#include "tav/data/compati/BattleRoboData.h"
#include "tav/data/compati/RoboAIParam.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/SkillDef.h"
#include "tav/data/compati/WeaponDef.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tav;
using strelltest::BattleFieldRig;
using strelltest::ability;

namespace {

TEST(RoboModelTest, CostWithCombinesCapsAndRates)
{
    struct Case {
        int32_t cost, combines;
        uint32_t cap, rate;
        int32_t expected;
    };
    // The cap applies to the base cost before the combines are added, the rate comes last and
    // fractions are dropped: 15 capped to 12, plus 1, at 80 % is 10.4 and gives 10. A cap of 0
    // means none, and a cap above the cost changes nothing. Combines add at most 2, so 7 with
    // three of them costs 9.
    const Case cases[] = {
        {10, 2, 0, 100, 12}, {15, 1, 12, 80, 10}, {15, 0, 12, 100, 12}, {15, 0, 15, 100, 15},
        {15, 0, 20, 100, 15}, {7, 3, 0, 100, 9},  {10, 0, 0, 55, 5},
    };
    BattleFieldRig rig;
    RoboDef& def = rig.addRobo(10);
    for (const Case& c : cases) {
        def.cost = int16_t(c.cost);
        EXPECT_EQ(RoboModel::getRoboCost(def, c.combines, c.cap, c.rate), c.expected)
            << c.cost << " " << c.combines << " " << c.cap << " " << c.rate;
    }
}

TEST(RoboModelTest, ACostRateBelowZeroMeans100)
{
    BattleFieldRig rig;
    rig.addRobo(10).cost = 10;
    auto m = rig.battle->makeModel();
    m->setup(10, 2, -1);
    EXPECT_EQ(m->costRate, 100u);
    EXPECT_EQ(m->getCost(), 12);
    m->setup(10, 2, 50);
    EXPECT_EQ(m->getCost(), 6);
    // The original cost keeps the combines but leaves out the rate of 50 %.
    EXPECT_EQ(m->getCostOriginal(), 12);
}

TEST(RoboModelTest, MaxHpWithBonusCapAndCombines)
{
    struct Case {
        int32_t combines, bonus;
        bool player;
        uint32_t cap;
        int32_t expected;
    };
    // A bonus below zero is ignored rather than subtracted. A cap equal to the cost scales
    // nothing, so 1000 with one combine is 1250.
    const Case cases[] = {
        {2, 10, true, 0, 1650},  // 1000 + 100, then + 25 % per combine
        {2, 10, false, 0, 1500}, // enemies never get the bonus
        {0, 0, true, 0, 1000},   {0, -20, true, 0, 1000}, {0, 0, false, 12, 800}, // 1000 x 12 / 15
        {1, 0, false, 15, 1250}, {0, 5, true, 0, 1050},
    };
    BattleFieldRig rig;
    RoboDef& def = rig.addRobo(10, 1000);
    def.cost = 15;
    for (const Case& c : cases)
        EXPECT_EQ(RoboModel::getRoboMaxHp(def, c.combines, c.cap, 0, 0, c.bonus, c.player), c.expected)
            << c.combines << " " << c.bonus << " " << c.player << " " << c.cap;
}

TEST(RoboModelTest, WeaponPowerAndTheDamageOfOneShot)
{
    BattleFieldRig rig;
    RoboDef& def = rig.addRobo(10, 1000, 40); // 40 x 1.35 = 54 per second
    def.cost = 15;
    const WeaponDef& weapon = rig.addWeapon(2, 0, 200, 100, 3, 1000);
    EXPECT_DOUBLE_EQ(RoboModel::getRoboWeaponPower(def, 0, 0), 54);
    // Each combine adds 25 %, so two of them turn 54 into 81.
    EXPECT_DOUBLE_EQ(RoboModel::getRoboWeaponPower(def, 2, 0), 81);
    EXPECT_DOUBLE_EQ(RoboModel::getRoboWeaponPower(def, 0, 12), 54.0 * 12 / 15);
    // The 10 % is rounded before it is added: 5.4 becomes 5, where a plain product would give
    // 59.4.
    EXPECT_DOUBLE_EQ(RoboModel::getRoboWeaponPower(def, 0, 0, 0, 4, 10, 0, 0, true), 59); // grade ignored
    // The balanced-attack curve pulls a player robo's power towards the base.
    EXPECT_DOUBLE_EQ(RoboModel::getRoboWeaponPower(def, 0, 0, 0, 0, 0, 100, 0.5, true), std::sqrt(0.54) * 100);
    // The same curve arguments leave an enemy at 54, while the player's robo above rises to about
    // 73.5.
    EXPECT_DOUBLE_EQ(RoboModel::getRoboWeaponPower(def, 0, 0, 0, 0, 0, 100, 0.5, false), 54);
    // 54 over a cycle of 1000 + 200 + 3 x 100 ms shared by 3 shots.
    EXPECT_DOUBLE_EQ(RoboModel::getRoboWeaponDamage(def, weapon, 0, 0), 54 * 1500.0 / 3000);
    EXPECT_EQ(RoboModel::getRoboWeaponReloadWithInterval(weapon, 0), 1500);
    // A weapon that fires no shots has nothing to share the damage among, so the answer is 0 and
    // not a division by zero.
    const WeaponDef& silent = rig.addWeapon(3, 0, 200, 100, 0, 1000);
    EXPECT_EQ(RoboModel::getRoboWeaponDamage(def, silent, 0, 0), 0);
}

TEST(RoboModelTest, PowerUpModifiersOnTheShotDamage)
{
    struct Case {
        std::vector<int32_t> powerUps;
        bool poles;
        double expected;
    };
    // Without the flag all modifiers add up: 30 + 20 - 10 gives 40 % more. With it only the
    // strongest of each sign counts: 30 - 10 gives 20 %. The result never falls below 0, even at
    // -150 %.
    const Case cases[] = {
        {{}, false, 27},      {{50}, false, 40.5},     {{-150}, false, 0},
        {{-100}, false, 0},   {{30, 20, -10}, false, 27 * 1.4}, {{30, 20, -10}, true, 27 * 1.2},
    };
    // A rig for every case keeps the rule flag and the modifiers of one case out of the next.
    for (const Case& c : cases) {
        BattleFieldRig rig;
        rig.setRuleFlag(RuleDef::RULEFLAG_MODIFIER_AFFECT_POLES, c.poles);
        rig.addRobo(10, 1000, 40);
        rig.addWeapon(1, 0, 200, 100, 3, 1000);
        auto m = rig.model(10);
        for (int32_t v : c.powerUps)
            m->addStatusModifier(ability(SkillDef::ABILITY_POWERUP, v));
        EXPECT_DOUBLE_EQ(m->getWeaponDamage(), c.expected) << c.powerUps.size() << " " << c.poles;
    }
}

TEST(RoboModelTest, SkillPowerWithTheChainBonus)
{
    struct Case {
        int32_t chain;
        int32_t expected;
    };
    // 100 + 1.0 x 100 (the skill variant of the robo power has no 1.35).
    const Case cases[] = {{0, 200}, {1, 220}, {5, 300}, {9, 380}, {12, 380}};
    BattleFieldRig rig;
    rig.addRobo(10, 1000, 100);
    auto m = rig.model(10);
    for (const Case& c : cases) {
        // Written straight into one model, which shows that the power is worked out anew on each
        // call. Each link adds 10 % of 200, and the ninth is the last that counts.
        m->chainNum = c.chain;
        EXPECT_EQ(m->getSkillPower(), c.expected) << c.chain;
    }
}

TEST(RoboModelTest, ACostCapScalesHpAndBothPowers)
{
    BattleFieldRig rig;
    rig.addRobo(10, 1500, 100).cost = 15;
    // The cap belongs to the battle's model and not to setup. Skill power is scaled as a whole:
    // 200 x 12 / 15 = 160.
    auto capped = rig.battle->makeModel(12);
    capped->setup(10, 0);
    EXPECT_EQ(capped->getCost(), 12);
    EXPECT_EQ(capped->getMaxHp(), 1200);
    EXPECT_DOUBLE_EQ(capped->getWeaponPower(), 135.0 * 12 / 15);
    EXPECT_EQ(capped->getSkillPower(), 160);
    // A cap equal to the robo's cost must leave every value whole.
    auto loose = rig.battle->makeModel(15);
    loose->setup(10, 0);
    EXPECT_EQ(loose->getMaxHp(), 1500);
    EXPECT_EQ(loose->getSkillPower(), 200);
}

TEST(RoboModelTest, InitialGaugeByCombinesAndShares)
{
    struct Case {
        int32_t combines, initSp;
        double expected;
    };
    // The first two combines give 250 each and later ones less, up to 800 in all. Each point of
    // the robo's own share adds 10, and the sum stops at 999: 800 + 200 would be 1000.
    const Case cases[] = {{0, 0, 0},     {1, 0, 250}, {2, 0, 500},  {3, 0, 600}, {5, 0, 800},
                          {7, 0, 800},   {2, 10, 600}, {5, 20, 999}, {7, 30, 999}};
    for (const Case& c : cases) {
        BattleFieldRig rig;
        rig.addRobo(10).initSp = int16_t(c.initSp);
        EXPECT_DOUBLE_EQ(rig.model(10, false, c.combines)->sp, c.expected) << c.combines << " " << c.initSp;
    }
}

TEST(RoboModelTest, SetupTakesSequenceNumbersLevelsAndCardData)
{
    BattleFieldRig rig;
    rig.addRobo(10, 1000);
    auto first = rig.model(10);
    auto second = rig.model(10);
    // The counter runs on from whatever models were made earlier, so only the step between two
    // models can be checked.
    EXPECT_EQ(second->seqNo, first->seqNo + 1);
    auto given = rig.battle->makeModel();
    given->setup(10, 0, -1, 0, 4242, 0, 0, 777);
    EXPECT_EQ(given->seqNo, 4242);
    EXPECT_EQ(given->hp, 777);
    // A number passed in by the caller is used as it is and does not advance the counter.
    EXPECT_EQ(RoboModel::seqCounter, second->seqNo + 1);

    BattleRoboData card;
    card.roboId = 10;
    card.numCombines = 1;
    card.costRate = 80;
    card.level = 30;
    card.evolutionGrade = 2;
    card.supporter = true;
    auto fromCard = rig.battle->makeModel();
    fromCard->setupFromBattleRoboData(card, -1, 0, 0, true);
    // The card has a single level, which serves for both hit points and attack.
    EXPECT_EQ(fromCard->hpLevel, 30);
    EXPECT_EQ(fromCard->atkLevel, 30);
    EXPECT_EQ(fromCard->evoGrade, 2);
    EXPECT_EQ(fromCard->costRate, 80u);
    EXPECT_TRUE(fromCard->isSupporter());
    EXPECT_TRUE(fromCard->player);
    EXPECT_EQ(fromCard->hp, 1500); // 1000 x 1.2 for the grade, + 25 % for the combine
}

TEST(RoboModelTest, ModelsTheSettingsCannotDescribeAreRefused)
{
    BattleFieldRig rig;
    EXPECT_THROW(rig.model(99), std::runtime_error);
    // The robo itself exists here, but its weapon 42 does not; robo 12 below has the weapon and
    // lacks skill 42.
    rig.addRobo(11, 1000, 100, 42);
    EXPECT_THROW(rig.model(11), std::runtime_error);
    rig.addRobo(12, 1000, 100, 1, 42);
    EXPECT_THROW(rig.model(12), std::runtime_error);
}

TEST(RoboModelTest, ScriptedSkillIndicesAndIndicesOutsideTheList)
{
    EXPECT_EQ(RoboModel::skillIndexOf(std::nullopt), 0);
    EXPECT_EQ(RoboModel::skillIndexOf(std::vector<int32_t>{}), 0);
    EXPECT_EQ(RoboModel::skillIndexOf(std::vector<int32_t>{2}), 2);
    // Only a list of exactly one entry names an index. A longer list falls back to 0, just like an
    // empty or absent one.
    EXPECT_EQ(RoboModel::skillIndexOf(std::vector<int32_t>{1, 2}), 0);
    BattleFieldRig rig;
    rig.addSkill(2);
    rig.addRobo(10).skills = std::vector<int32_t>{1, 2};
    auto m = rig.battle->makeModel();
    m->setup(10, 0, -1, 1);
    EXPECT_EQ(m->skilldef->id, 2);
    // Index 5 lies outside the list of two skills, so the first skill is taken instead of failing.
    m->setup(10, 0, -1, 5);
    EXPECT_EQ(m->skilldef->id, 1);
}

TEST(RoboModelTest, SkillRotationRules)
{
    struct Case {
        const char* name;
        std::optional<std::vector<int32_t>> hpPairs, wavePairs;
        bool rotation;
        int32_t hpPercent;
        bool rotated;
        int32_t index;
    };
    // The rules are asked in order: HP pairs, wave pairs, rotation. The first list that is present
    // decides, even when nothing in it matches, so rotation is then not tried. Pairs hold a
    // threshold or wave followed by a skill index, and the first match wins: at 20 % both 50 and
    // 25 apply, and the first gives index 1.
    const Case cases[] = {
        {"under both thresholds takes the first pair", std::vector<int32_t>{50, 1, 25, 2}, {}, false, 20, true, 1},
        {"under the first threshold", std::vector<int32_t>{50, 1, 25, 2}, {}, false, 30, true, 1},
        {"above every threshold", std::vector<int32_t>{50, 1, 25, 2}, {}, true, 60, false, 0},
        {"an empty HP list still decides", std::vector<int32_t>{}, {}, true, 10, false, 0},
        {"wave 0 outside stages", {}, std::vector<int32_t>{1, 2, 0, 1}, false, 100, true, 1},
        {"no wave pair matches", {}, std::vector<int32_t>{3, 2}, true, 100, false, 0},
        {"rotation", {}, {}, true, 100, true, 1},
        {"no rule", {}, {}, false, 100, false, 0},
    };
    for (const Case& c : cases) {
        BattleFieldRig rig;
        rig.addSkill(2);
        rig.addSkill(3);
        RoboDef& def = rig.addRobo(10, 1000);
        def.skills = std::vector<int32_t>{1, 2, 3};
        def.ai = std::make_shared<RoboAIParam>();
        def.ai->hpRateSkillIndices = c.hpPairs;
        def.ai->waveSkillIndices = c.wavePairs;
        def.ai->rotationSkills = c.rotation;
        auto m = rig.model(10);
        // The maximum is 1000, so ten points make one percent.
        m->hp = 10 * c.hpPercent;
        // The call itself switches the skill; its result tells whether a rule chose one. The index
        // and the definition must move together, and as the skills are numbered from 1 the id is
        // the index plus one.
        EXPECT_EQ(m->skillFinished(), c.rotated) << c.name;
        EXPECT_EQ(m->getSkillIndex(), c.index) << c.name;
        EXPECT_EQ(m->skilldef->id, c.index + 1) << c.name;
    }
    BattleFieldRig rig;
    // A robo without AI settings is valid and simply keeps its skill.
    rig.addRobo(10).ai = nullptr;
    EXPECT_FALSE(rig.model(10)->skillFinished());
}

TEST(RoboModelTest, ModelTextAndSmallAnswers)
{
    BattleFieldRig rig;
    RoboDef& def = rig.addRobo(10, 1000);
    def.size = RoboDef::SIZE_LARGE;
    def.type = RoboDef::TYPE_AIR;
    auto m = rig.battle->makeModel();
    // The sequence number is given as 5 because the text below contains it and the shared counter
    // would make it unpredictable.
    m->setup(10, 3, -1, 0, 5);
    EXPECT_EQ(m->toString(), "[RoboModel] 5 - 10 - robo10");
    EXPECT_TRUE(m->isLargeRobo());
    EXPECT_TRUE(m->isAirRobo());
    m->blurLevel = 5;
    EXPECT_EQ(m->getBlurLevel(), 5);
    // 1249 of 1750 is 71.37 %, reported as the whole number 71.
    m->hp = 1249;
    EXPECT_EQ(m->getHpRate(), 71); // of 1750 after three combines
}

} // namespace

namespace {

TEST(RoboModelTest, ReinforcementReachesOnlyPlayerRobos)
{
    BattleFieldRig rig;
    rig.addRobo(10, 1000, 100).initSp = 0;
    // The entry is matched to the robo by its id, and its rates are percentages.
    auto entry = std::make_shared<ReinforcedRoboDef>();
    entry->roboId = 10;
    entry->powerRate = 10;
    entry->hpRate = 20;
    entry->initSpRate = 30;
    entry->chargeSpRate = 40;
    rig.settings().rule->reinforcedRobo = std::vector<std::shared_ptr<ReinforcedRoboDef>>{entry};
    auto player = rig.battle->makeModel();
    // The closing true marks the player's side. The 5 is a further power bonus that joins the
    // entry's 10 before rounding: 15 % of 135 is 20.25, which adds 20. The gauge starts at 30 % of
    // 1000.
    player->setup(10, 0, -1, 0, -1, 0, 0, 0, 0, 5, 0, -1, 0, true);
    EXPECT_EQ(player->getMaxHp(), 1200);
    EXPECT_DOUBLE_EQ(player->getWeaponPower(), 135 + 20); // + round(135 x 15 %)
    EXPECT_DOUBLE_EQ(player->sp, 300);
    EXPECT_EQ(player->getChargeSpRate(), 40);
    // The same robo set up for the other side keeps its plain values, though the entry is still in
    // the rules.
    auto enemy = rig.model(10);
    EXPECT_EQ(enemy->getMaxHp(), 1000);
    EXPECT_DOUBLE_EQ(enemy->getWeaponPower(), 135);
    EXPECT_DOUBLE_EQ(enemy->sp, 0);
    EXPECT_EQ(enemy->getChargeSpRate(), 0);
}

} // namespace
