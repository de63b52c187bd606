// The rules of an owned robo: level caps by grade, level-up, experience rate, combine experience
// and price, evolution, sell price, hit points and attack, skill texts.
#include "tav/data/RoboDataWrapper.h"

#include "support/ModelFixture.h"

#include <gtest/gtest.h>

#include <limits>

using strelltest::linear;
using tav::RoboData;
using tav::RoboDataWrapper;

namespace {

// Each test registers robo definitions in the model fixture, wraps hand-made records and checks
// what the wrapper derives from the two together. The wrapper works on the record it is given, not
// on a copy, so a test that keeps its own pointer sees level, experience and grade written back. A
// definition has to be added before its robo is wrapped, since the constructor looks the kind up.
class RoboDataWrapperTest : public ::testing::Test {
protected:
    RoboDataWrapperTest()
    {
        // Index 0 adds nothing to a level's total: level 3 comes to 240, two entries of 120. The
        // table ends at index 9, so tests that climb higher put a 41-entry one in its place.
        model.experience().experience = std::vector<int32_t>{0, 120, 120, 120, 120, 120, 120, 120, 120, 120};
    }

    std::shared_ptr<RoboData> robo(int32_t roboId, int32_t level = 1, int32_t grade = 0, int32_t exp = 0)
    {
        auto data = std::make_shared<RoboData>();
        data->roboId = roboId;
        data->level = level;
        data->evolutionGrade = int8_t(grade);
        data->exp = exp;
        return data;
    }

    strelltest::ModelFixture model;
};

TEST_F(RoboDataWrapperTest, LevelCapsByGrade)
{
    model.addRobo(1, 2);
    model.addRobo(2, 0);
    struct Case {
        int32_t roboId, grade;
        int32_t cap, capWithEvo;
    };
    // The second argument of addRobo is the rarity, and the caps fit 20 + 10 per rarity + 5 per
    // grade: rarity 2 at grade 1 gives 20 + 20 + 5 = 45. Passing true looks one grade ahead, which
    // adds 5 except at grade 4, where 60 stays 60.
    for (const Case c : {Case{1, 1, 45, 50}, Case{1, 4, 60, 60}, Case{2, 0, 20, 25}, Case{2, 3, 35, 40}}) {
        const RoboDataWrapper w(robo(c.roboId, 1, c.grade));
        EXPECT_EQ(w.getMaxLevel(), c.cap);
        EXPECT_EQ(w.getMaxLevel(true), c.capWithEvo);
    }
    // The real top level ignores the present grade: this robo stands at grade 0 but is measured at
    // grade 4.
    EXPECT_EQ(RoboDataWrapper(robo(1)).getRealMaxLevel(), 60);
    EXPECT_THROW(RoboDataWrapper(robo(99)), std::invalid_argument);
}

// Only a robo whose kind names a grade evolution and that stands at its rarity's real top level is
// ready; below grade 4 its cap keeps it from that level.
TEST_F(RoboDataWrapperTest, AGradeEvolutionIsReadyOnlyAtTheRaritysTopLevel)
{
    model.addRobo(1, 1).gradeEvolutionRoboId = 2;
    model.addRobo(2, 2);
    model.addRobo(3, 4).gradeEvolutionRoboId = 2;
    struct Case {
        int32_t roboId, level, grade;
        bool ready;
    };
    // Each ready case is paired with one a single level short, so a comparison that is off by one
    // shows up. Rarity 4 tops out at 20 + 40 + 20 = 80.
    const Case cases[] = {
        {1, 50, 4, true},  {1, 49, 4, false}, {1, 45, 3, false}, // rarity 1: 50 at grade 4, 45 at grade 3
        {2, 60, 4, false},                                       // a kind that names none
        {3, 80, 4, true},  {3, 79, 4, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoboDataWrapper(robo(c.roboId, c.level, c.grade)).isGradeEvolution(), c.ready)
            << c.roboId << " at level " << c.level << ", grade " << c.grade;
}

TEST_F(RoboDataWrapperTest, LevelUpStopsAtTheCapAndDropsTheRest)
{
    model.addRobo(1, 0);
    // Indexes 0 to 40 cover every level a rarity 0 robo can reach, even at grade 4.
    model.experience().experience = std::vector<int32_t>(41, 100);
    const auto data = robo(1, 1);
    RoboDataWrapper w(data);
    // Exactly the cost of one level is enough to rise, and nothing is left over.
    w.addExp(100);
    EXPECT_EQ(data->level, 2);
    EXPECT_EQ(data->exp, 0);
    EXPECT_EQ(data->appearNum, 1);
    // One call can climb several levels: 250 at level 2 pays 100 for level 3 and 100 for level 4,
    // and 50 remain.
    w.addExp(250);
    EXPECT_EQ(data->level, 4);
    EXPECT_EQ(data->exp, 50);
    // Rarity 0 at grade 0 stops at 20; what the cap leaves over is thrown away, not stored for a
    // later grade.
    w.addExp(1000000);
    EXPECT_EQ(data->level, 20);
    EXPECT_EQ(data->exp, 0);
    EXPECT_TRUE(w.isMaxLevel());
    // At the cap the rate reads 100 although the stored experience is 0, so the rate can't be
    // worked out from exp alone.
    EXPECT_EQ(w.getExpRate(), 100);
    w.addExp(5);
    EXPECT_EQ(data->exp, 0);
}

TEST_F(RoboDataWrapperTest, PreviewLevelAndRateLeaveTheRecord)
{
    model.addRobo(1, 0);
    model.experience().experience = std::vector<int32_t>(41, 120);
    const auto data = robo(1, 5, 0, 37);
    const RoboDataWrapper w(data);
    // 37 of 120 is 30.8 percent, cut down to 30.
    EXPECT_EQ(w.getExpRate(), 30);
    EXPECT_EQ(w.getLevel(0, true), 5);
    // 37 + 83 makes exactly 120, so the preview reaches level 6 and its rate starts again at 0.
    EXPECT_EQ(w.getLevel(83), 6);
    EXPECT_EQ(w.getExpRate(83), 0);
    // The preview obeys the same cap as a real level-up: 20 at grade 0, or 25 when the next grade
    // is counted in.
    EXPECT_EQ(w.getLevel(100000), 20);
    EXPECT_EQ(w.getLevel(100000, true), 25);
    EXPECT_EQ(data->level, 5);
    EXPECT_EQ(data->exp, 37);
}

TEST_F(RoboDataWrapperTest, CombineExperienceAndPrice)
{
    auto& def = model.addRobo(1, 0);
    def.combineExp = 50;
    model.rule().combineExpFactorTotalExp = 0.5f;
    // The curve rises by 100 a level, so a price divided by 100 names the level it was read at.
    model.experience().expense = linear({{1, 100}, {41, 4100}});
    // Level 3 has gathered 240 experience (levels 1 and 2) plus 10: 50 x 3 + 250 x 0.5.
    EXPECT_EQ(RoboDataWrapper(robo(1, 3, 2, 10)).getCombineExp(), 275);
    EXPECT_EQ(RoboDataWrapper::getTotalExp(1, 1), 0);
    EXPECT_EQ(RoboDataWrapper::getTotalExp(1, 3), 240);

    // The difference is added to the level before the price is read: level 2 with 1 more costs
    // 300, the price of level 3. Level 20 at grade 0 is at its cap yet still priced, because a
    // further grade is open to it.
    struct Case {
        int32_t level, grade, diff;
        int32_t price;
    };
    // Priced unless the robo is both at its cap and at the top grade.
    for (const Case c : {Case{1, 0, 0, 100}, Case{2, 0, 1, 300}, Case{20, 0, 0, 2000}, Case{40, 4, 0, 0}, Case{39, 4, 0, 3900}})
        EXPECT_EQ(RoboDataWrapper(robo(1, c.level, c.grade)).getCombineExpenseMoney(c.diff), c.price)
            << c.level << "/" << c.grade;
}

TEST_F(RoboDataWrapperTest, EvolutionByMaterialOrDuplicate)
{
    model.addRobo(1, 2);
    model.addRobo(2, 2);
    model.addRobo(3, 3).evolutionRate = 20;
    model.addRobo(4, 2).evolutionRate = 20;
    RoboDataWrapper target(robo(1, 1, 0));
    const RoboDataWrapper same(robo(1));
    const RoboDataWrapper other(robo(2));
    const RoboDataWrapper materialOtherRarity(robo(3));
    const RoboDataWrapper materialSameRarity(robo(4));

    // A partner is accepted if it is the same kind, or if it has an evolution rate and the
    // target's rarity. Robo 2 shares the rarity but has no rate, and robo 3 has a rate but rarity
    // 3, so both are refused.
    EXPECT_TRUE(target.canEvolution(&same));
    EXPECT_FALSE(target.canEvolution(&other));
    EXPECT_FALSE(target.canEvolution(&materialOtherRarity));
    EXPECT_TRUE(target.canEvolution(&materialSameRarity));
    EXPECT_FALSE(target.canEvolution(nullptr));
    EXPECT_FALSE(target.incEvolution(&other));
    // The second argument skips the partner check, so the refused robo 2 now raises the grade.
    EXPECT_TRUE(target.incEvolution(&other, true));
    EXPECT_EQ(target.getEvolution(), 1);
    EXPECT_TRUE(target.incEvolutionFromId(1));
    EXPECT_FALSE(target.incEvolutionFromId(2));

    RoboDataWrapper top(robo(1, 1, 4));
    EXPECT_FALSE(top.canEvolution(&same));
    EXPECT_FALSE(top.canEvolutionFromId(1));
    // A forced evolution reports success even at the top grade while the grade stays 4, so the
    // result alone doesn't prove that the grade rose.
    EXPECT_TRUE(top.incEvolution(&same, true));
    EXPECT_EQ(top.getEvolution(), 4);
}

TEST_F(RoboDataWrapperTest, EvolutionRaisesTheCapSoStoredExperienceLevelsUp)
{
    model.addRobo(1, 0);
    model.experience().experience = std::vector<int32_t>(41, 100);
    const auto data = robo(1, 20, 0, 0);
    // The experience is written straight into the record because addExp would drop it at the cap
    // of 20.
    data->exp = 250;
    RoboDataWrapper w(data);
    // Grade 1 lifts the cap to 25, and the stored 250 then pays for levels 21 and 22 and leaves
    // 50.
    EXPECT_TRUE(w.incEvolutionFromId(1));
    EXPECT_EQ(data->level, 22);
    EXPECT_EQ(data->exp, 50);
    EXPECT_EQ(data->appearNum, 1);
}

TEST_F(RoboDataWrapperTest, SellPriceRoundsItsFactorToHundredths)
{
    model.addRobo(1, 2).sellPrice = 100;
    // The price is the definition's price times 1 + grade x grade factor + level x level factor.
    // Grade 2 and level 10 give 1 + 0.5 + 1.25 = 2.75, so 275; level 1 alone gives 1.125, rounded
    // to 1.13, so 113.
    struct Case {
        float gradeFactor, levelFactor;
        int32_t grade, level;
        int32_t price;
    };
    // 0.015 as a float is a little below 0.015, so 101.4999... gives 101.
    for (const Case c : {Case{0.25f, 0.125f, 2, 10, 275}, Case{0.25f, 0.125f, 0, 1, 113}, Case{0, 0.015f, 0, 1, 101}}) {
        model.rule().sellPriceFactorEvolutionGrade = c.gradeFactor;
        model.rule().sellPriceFactorLevel = c.levelFactor;
        EXPECT_EQ(RoboDataWrapper(robo(1, c.level, c.grade)).getPrice(), c.price) << c.levelFactor;
    }
}

TEST_F(RoboDataWrapperTest, AFactorTheSettingsLeaveUnsetAddsNothing)
{
    auto& def = model.addRobo(1, 0);
    def.combineExp = 50;
    def.sellPrice = 100;
    // NaN marks a setting with no value. It would spread through any sum it entered, so each
    // factor has to be tested before it is used.
    model.rule().combineExpFactorTotalExp = std::numeric_limits<float>::quiet_NaN();
    model.rule().sellPriceFactorEvolutionGrade = std::numeric_limits<float>::quiet_NaN();
    model.rule().sellPriceFactorLevel = std::numeric_limits<float>::quiet_NaN();
    // The definition's worth at grade 2 alone, and the definition's price.
    EXPECT_EQ(RoboDataWrapper(robo(1, 3, 2, 10)).getCombineExp(), 150);
    EXPECT_EQ(RoboDataWrapper(robo(1, 3, 2, 10)).getPrice(), 100);
}

TEST_F(RoboDataWrapperTest, HitPointsAndAttackInABattle)
{
    auto& def = model.addRobo(1, 2, 100, 1000);
    def.cost = 10;
    model.experience().hprate = linear({{1, 1}, {10, 10}});
    model.experience().atkrate = linear({{1, 1}, {10, 10}});
    const RoboDataWrapper w(robo(1, 4, 2));
    struct Case {
        int32_t costLimit, levelLimit, reinforced;
        int32_t hp;
    };
    // Full hit points are 1000 x 4 for the level x 1.2 for grade 2 = 4800. A limit of 0 means
    // none, and a limit at or above the robo's own value changes nothing. Cost limit 5 against
    // cost 10 halves the result, level limit 2 reads the curve at 2, and 25 reinforcement adds a
    // quarter: 4800 x 0.5 x 1.25 = 3000.
    for (const Case c : {Case{0, 0, 0, 4800}, Case{10, 0, 0, 4800}, Case{5, 0, 0, 2400}, Case{0, 2, 0, 2400},
                         Case{0, 9, 0, 4800}, Case{0, 0, 25, 6000}, Case{5, 0, 25, 3000}})
        EXPECT_EQ(w.getHP(c.costLimit, c.levelLimit, c.reinforced), c.hp);

    // The grade does not raise attack: 100 x 4 x 1.35.
    EXPECT_EQ(w.getAtk(), 540);
    EXPECT_EQ(w.getAtk(5), 270);
    EXPECT_EQ(w.getAtk(0, 0, 10), 594);
    // The last two arguments are a percentage and a plain multiplier: 100 x 4 x 1.35 x 0.5 = 270.
    EXPECT_EQ(w.getAtk(0, 0, 0, 135, 0.5), 270);
}

TEST_F(RoboDataWrapperTest, SkillAndWeaponTexts)
{
    auto& def = model.addRobo(1);
    auto skill = std::make_shared<tav::SkillDef>();
    skill->name = "Blast";
    skill->comment = "Hits hard";
    skill->type = 31;
    model.settings().skillTable.set(5, skill);
    auto dummy = std::make_shared<tav::SkillDef>();
    dummy->name = "Shown";
    model.settings().skillTable.set(6, dummy);
    auto weapon = std::make_shared<tav::WeaponDef>();
    weapon->name = "Cannon";
    weapon->rangeType = 2;
    model.settings().weaponTable.set(8, weapon);
    def.weaponId = 8;
    def.paramType = 2;
    // The label's key is built from the definition's paramType, so 2 has to appear in both places.
    model.dict().uitext.set("robo.paramtype.2", "Attack");

    const RoboDataWrapper noSkill(robo(1));
    EXPECT_EQ(noSkill.getSkillDef(), nullptr);
    EXPECT_EQ(noSkill.getSkillDetailDesc(), "");
    EXPECT_EQ(noSkill.getWeaponName(), "Cannon");
    EXPECT_EQ(noSkill.getRangeType(), 2);
    EXPECT_EQ(noSkill.getParamLabel(), "Attack");
    EXPECT_EQ(noSkill.rsrc(), 1);

    def.skills = std::vector<int32_t>{5};
    const RoboDataWrapper withSkill(robo(1));
    EXPECT_EQ(withSkill.getSkillName(), "Blast");
    EXPECT_EQ(withSkill.getSkillDesc(), "Hits hard");
    EXPECT_FALSE(withSkill.isCanEvolutionSkill());
    // The dummy skill takes over the shown name while skill 5 stays in the list, and its presence
    // is what makes the skill count as able to evolve.
    def.dummySkill = 6;
    EXPECT_EQ(RoboDataWrapper(robo(1)).getSkillName(), "Shown");
    EXPECT_TRUE(RoboDataWrapper(robo(1)).isCanEvolutionSkill());
}

TEST_F(RoboDataWrapperTest, CloneIsADeepCopy)
{
    const auto data = robo(7, 12, 3, 44);
    data->uniqueKey = 900;
    data->acquiredTime = 1.5e12;
    // Clone is static and takes the bare record; this test adds no definition for kind 7. The
    // inequality below compares pointers, so it shows that a new record was made.
    const auto copy = RoboDataWrapper::clone(*data);
    EXPECT_NE(copy, data);
    EXPECT_EQ(copy->uniqueKey, 900);
    EXPECT_EQ(copy->level, 12);
    EXPECT_EQ(copy->exp, 44);
    EXPECT_EQ(copy->evolutionGrade, 3);
    EXPECT_DOUBLE_EQ(copy->acquiredTime, 1.5e12);
}

} // namespace
