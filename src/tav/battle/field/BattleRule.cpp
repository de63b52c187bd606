#include "tav/battle/field/BattleRule.h"

#include "tav/data/GameSetting.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/WeaponDef.h"

#include <array>

namespace tav {

namespace {

struct RangeRow {
    std::array<double, 5> byDepth;
    std::array<double, 2> laneCut; // lane difference 1 and 2
};

// Indexed by range type; type 3 (all) has its own rule.
constexpr std::array<RangeRow, 6> RANGE_ROWS = {{
    {{100, 90, 70, 50, 40}, {-20, -40}},  // short
    {{20, 30, 70, 100, 80}, {-10, -20}},  // long
    {{80, 100, 80, 60, 40}, {-20, -40}},  // middle
    {{80, 80, 80, 80, 80}, {0, 0}},       // all
    {{100, 50.1, 50, 40, 30}, {-10, -20}}, // wide: 50.1 ranks one row away just above two rows away
    {{30, 40, 50, 90, 100}, {-10, -20}},  // far
}};

// Range type 3 with rule flag 0: offsets that give otherwise equal cells a fixed order.
constexpr std::array<double, 5> ALL_DEPTH_AMEND = {0, 0.01, 0.02, 0.01, 0};
constexpr std::array<double, 3> ALL_LANE_AMEND = {0.2, 0.1, 0};

} // namespace

double BattleRule::getRangeDamageRate(int32_t rangeType, uint32_t dx, uint32_t dy)
{
    if (rangeType < 0 || rangeType >= WeaponDef::RANGE_NUM)
        return 0;
    if (rangeType == WeaponDef::RANGE_ALL) {
        if (!GameSetting::hasRuleFlag(RuleDef::RULEFLAG_AMEND_RANGE_ALL))
            return 80;
        if (dx >= ALL_DEPTH_AMEND.size())
            return 0;
        return 80 + ALL_DEPTH_AMEND[dx] + (dy < ALL_LANE_AMEND.size() ? ALL_LANE_AMEND[dy] : 0);
    }
    const RangeRow& row = RANGE_ROWS[size_t(rangeType)];
    if (dx >= row.byDepth.size())
        return 0;
    const double cut = dy == 1 ? row.laneCut[0] : dy == 2 ? row.laneCut[1] : 0;
    return row.byDepth[dx] + cut;
}

} // namespace tav
