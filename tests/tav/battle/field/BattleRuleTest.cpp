/*
 * Pins the damage rate for a range type, a summed depth and a lane difference. A table of expected
 * rates is walked in full with the rule flag left alone, then type 3 is checked again with the
 * flag on, and the last test asks for types and distances beyond the table.
 */
#include "support/BattleFieldRig.h"

#include "tav/battle/field/BattleRule.h"
#include "tav/data/compati/RuleDef.h"

#include <gtest/gtest.h>

#include <array>

using namespace tav;

namespace {

// Rows by lane difference 0 to 2, columns by summed depth 0 to 4.
using RangeTable = std::array<std::array<double, 5>, 3>;

struct RangeCase {
    int32_t type;
    RangeTable rates;
};

// Each lane of difference takes 20 off types 0 and 2, 10 off types 1, 4 and 5, and nothing off
// type 3. Type 0 at depth 1 thus goes 90, 70, 50.
const RangeCase RANGE_TABLE[] = {
    {0, {{{100, 90, 70, 50, 40}, {80, 70, 50, 30, 20}, {60, 50, 30, 10, 0}}}},
    {1, {{{20, 30, 70, 100, 80}, {10, 20, 60, 90, 70}, {0, 10, 50, 80, 60}}}},
    {2, {{{80, 100, 80, 60, 40}, {60, 80, 60, 40, 20}, {40, 60, 40, 20, 0}}}},
    {3, {{{80, 80, 80, 80, 80}, {80, 80, 80, 80, 80}, {80, 80, 80, 80, 80}}}},
    {4, {{{100, 50.1, 50, 40, 30}, {90, 40.1, 40, 30, 20}, {80, 30.1, 30, 20, 10}}}},
    {5, {{{30, 40, 50, 90, 100}, {20, 30, 40, 80, 90}, {10, 20, 30, 70, 80}}}},
};

TEST(BattleRuleTest, RangeRatesOfEveryTypeDepthAndLane)
{
    strelltest::BattleFieldRig rig;
    for (const RangeCase& c : RANGE_TABLE)
        for (uint32_t dy = 0; dy < 3; ++dy)
            for (uint32_t dx = 0; dx < 5; ++dx)
                EXPECT_DOUBLE_EQ(BattleRule::getRangeDamageRate(c.type, dx, dy), c.rates[dy][dx])
                    << "type " << c.type << " dx " << dx << " dy " << dy;
}

TEST(BattleRuleTest, RangeTypeAllGetsTieBreakingOffsetsUnderRuleFlag0)
{
    strelltest::BattleFieldRig rig;
    rig.setRuleFlag(RuleDef::RULEFLAG_AMEND_RANGE_ALL, true);
    // The lane adds 0.2, 0.1 or 0 and the depth adds 0.02 at its middle and 0.01 beside it, so the
    // same lane at depth 2 ranks highest with 80.22.
    const RangeTable amended = {{{80.2, 80.21, 80.22, 80.21, 80.2},
                                 {80.1, 80.11, 80.12, 80.11, 80.1},
                                 {80, 80.01, 80.02, 80.01, 80}}};
    for (uint32_t dy = 0; dy < 3; ++dy)
        for (uint32_t dx = 0; dx < 5; ++dx)
            EXPECT_DOUBLE_EQ(BattleRule::getRangeDamageRate(3, dx, dy), amended[dy][dx]) << dx << "," << dy;
    // With the flag on, type 3 gives nothing at depth 5; without it the rate holds at any distance
    // tried below.
    EXPECT_EQ(BattleRule::getRangeDamageRate(3, 5, 0), 0);
}

TEST(BattleRuleTest, OutsideTheTable)
{
    strelltest::BattleFieldRig rig;
    EXPECT_EQ(BattleRule::getRangeDamageRate(0, 5, 0), 0);
    EXPECT_EQ(BattleRule::getRangeDamageRate(3, 7, 9), 80);  // all range without the flag
    EXPECT_EQ(BattleRule::getRangeDamageRate(0, 0, 3), 100); // a larger lane distance cuts nothing
    EXPECT_EQ(BattleRule::getRangeDamageRate(6, 0, 0), 0);
    EXPECT_EQ(BattleRule::getRangeDamageRate(-1, 1, 1), 0);
}

} // namespace
