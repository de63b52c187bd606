// What the combine preview works out before the player commits: the level the materials take
// the target to and its progress there, whether a material can raise the grade and at what rate,
// and the coins, each material paid at the level the earlier ones reached.
#include "tav/garage/RoboCombineInfo.h"

#include "support/ModelFixture.h"

#include "tav/data/RoboDataWrapper.h"
#include "tav/data/compati/RoboData.h"

#include <gtest/gtest.h>

using strelltest::linear;
using tav::RoboCombineInfo;
using tav::RoboData;
using tav::RoboDataWrapper;

namespace {

std::shared_ptr<RoboDataWrapper> robo(int32_t roboId, int32_t level = 1, int32_t grade = 0, int32_t exp = 0)
{
    auto data = std::make_shared<RoboData>();
    data->roboId = roboId;
    data->level = level;
    data->evolutionGrade = int8_t(grade);
    data->exp = exp;
    return std::make_shared<RoboDataWrapper>(data);
}

} // namespace

TEST(RoboCombineInfo, TheFiguresOfACombineFollowTheMaterialsInTheOrderFed)
{
    strelltest::ModelFixture model;
    model.experience().experience = std::vector<int32_t>(41, 100);
    model.experience().expense = linear({{1, 100}, {41, 4100}});
    // A material gives its definition's worth alone, nothing of what it gathered.
    model.rule().combineExpFactorTotalExp = 0;
    model.addRobo(1, 0).combineExp = 50;   // the target's kind, rarity 0: cap 20 at grade 0
    model.addRobo(2, 0).combineExp = 250;  // an ordinary material
    model.addRobo(3, 0).combineExp = 5000; // a large one
    auto& chip = model.addRobo(4, 0);      // an evolution material of the target's rarity
    chip.combineExp = 30;
    chip.evolutionRate = 25;
    auto& otherChip = model.addRobo(5, 2); // one of another rarity
    otherChip.combineExp = 30;
    otherChip.evolutionRate = 40;

    struct Case {
        const char* what;
        std::shared_ptr<RoboDataWrapper> target;
        RoboCombineInfo::Materials materials;
        std::vector<int32_t> levels;
        bool evolvable, evolutionMaterial;
        int32_t rate, finalLevel, finalCap, finalRate, cost;
    };
    const Case cases[] = {
        {"one material", robo(1, 1), {robo(2)}, {1, 3}, false, false, 0, 3, 20, 50, 100},
        // The second material is paid at level 3, where the first one took the target.
        {"two materials", robo(1, 1), {robo(2), robo(2)}, {1, 3, 6}, false, false, 0, 6, 20, 0, 100 + 300},
        {"past the cap", robo(1, 1), {robo(3)}, {1, 20}, false, false, 0, 20, 20, 100, 100},
        // A robo of the target's own kind raises the cap of the outcome by a grade.
        {"same kind", robo(1, 1), {robo(1), robo(3)}, {1, 1, 20}, true, false, 0, 25, 25, 100, 100 + 100},
        {"evolution material", robo(1, 10), {robo(4)}, {10, 10}, true, true, 25, 10, 25, 30, 1000},
        {"of another rarity", robo(1, 10), {robo(5)}, {10, 10}, false, true, 40, 10, 20, 30, 1000},
        // At the top grade and its cap nothing more costs anything, nor raises the grade.
        {"at the last cap", robo(1, 40, 4), {robo(1)}, {40, 40}, false, false, 0, 40, 40, 100, 0},
        {"no materials", robo(1, 5, 0, 20), {}, {5}, false, false, 0, 5, 20, 20, -1},
    };
    for (const Case& c : cases) {
        const auto f = RoboCombineInfo::compute(*c.target, c.materials);
        EXPECT_EQ(f.levels, c.levels) << c.what;
        EXPECT_EQ(f.evolvable, c.evolvable) << c.what;
        EXPECT_EQ(f.hasEvolutionMaterial, c.evolutionMaterial) << c.what;
        EXPECT_EQ(f.successRate, c.rate) << c.what;
        EXPECT_EQ(f.finalLevel, c.finalLevel) << c.what;
        EXPECT_EQ(f.finalCap, c.finalCap) << c.what;
        EXPECT_EQ(f.finalRate, c.finalRate) << c.what;
        EXPECT_EQ(f.cost, c.cost) << c.what;
    }
}
