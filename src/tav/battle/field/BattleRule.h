// How well a weapon works across the field: the range rate in percent for a weapon range type and
// the distance between the attacker's cell and the target's cell.
#pragma once

#include <cstdint>

namespace tav {

class BattleRule {
public:
    // dx is the sum of both cells' depths (0 both in front .. 4 both at the rear), dy the lane
    // difference. Reads rule flag 0 for the tie-breaking offsets of range type 3.
    static double getRangeDamageRate(int32_t rangeType, uint32_t dx, uint32_t dy);
};

} // namespace tav
