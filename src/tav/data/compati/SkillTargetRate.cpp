/*
 * Turns a skill's target mask into a percentage for one cell through a chain of early exits: side
 * and self, placement, position, occupancy, neighbourhood, air or ground, then the living checks.
 * Only a living attacker aiming at a living robo reaches the arithmetic, which adjusts 100 for
 * size and flight, scales it by distance and last by the skill's condition. The helpers read the
 * skill and the const grid and keep no state between calls.
 */
#include "tav/data/compati/SkillTargetRate.h"

#include "tav/data/compati/RoboDef.h"

#include <algorithm>

namespace tav {

namespace {

using Cell = SkillTargetGrid::Cell;

bool has(int32_t bits, int32_t mask)
{
    return (bits & mask) != 0;
}

// The position mask, when it restricts the target: read absolutely, or around the attacker's cell.
bool passesPosition(const SkillDef& skill, Cell attacker, Cell cell)
{
    if (skill.position <= 0 || has(skill.target, SkillDef::TARGETMASK_POSITION_NO_USE))
        return true;
    int32_t depth = cell.depth;
    int32_t lane = cell.lane;
    if (has(skill.target, SkillDef::TARGETMASK_POSITION_RELATIVE)) {
        if (!cell.own)
            return false;
        // Shifts the attacker's own cell to depth 1, lane 1, the centre of the 3 by 3 mask. With
        // the attacker at depth 2, lane 0, a cell at depth 1, lane 1 becomes depth 0, lane 2 and
        // is looked up as bit 2.
        depth -= attacker.depth - 1;
        lane -= attacker.lane - 1;
    }
    // A shifted cell can fall outside the mask; without this test the bit index could be negative
    // or belong to another cell.
    if (depth < 0 || depth > 2 || lane < 0 || lane > 2)
        return false;
    return has(skill.position, 1 << (3 * depth + lane));
}

// A robo on the cell could be moved into `neighbour` (the cell behind or ahead), when there is one.
bool roomFor(const SkillTargetGrid& grid, Cell cell, const std::optional<Cell>& neighbour)
{
    // With no cell to move into, or no robo to move, the test passes.
    if (!neighbour || !grid.hasRobo(cell))
        return true;
    return grid.canPlace(*neighbour, grid.roboSize(cell));
}

bool anyRoboAhead(const SkillTargetGrid& grid, Cell cell)
{
    // Asks hasRobo, not hasLivingRobo, over all three lanes of each row ahead; at depth 0 the loop
    // does not run.
    for (int32_t d = 0; d < cell.depth; ++d)
        for (int32_t l = 0; l < 3; ++l)
            if (grid.hasRobo({cell.own, d, l}))
                return true;
    return false;
}

// The placement and neighbourhood tests, in the order the rate takes them; false on the first that fails.
bool passesNeighbourhood(const SkillDef& skill, const SkillTargetGrid& grid, Cell attacker, Cell cell)
{
    const int32_t t = skill.target;
    if (has(t, SkillDef::TARGETMASK_FRONT) && grid.livingAhead(cell))
        return false;
    if (has(t, SkillDef::TARGETMASK_REAR) && grid.livingBehind(cell))
        return false;
    if (has(t, SkillDef::TARGETMASK_NEAR) && grid.livingNear(cell))
        return false;
    if (has(t, SkillDef::TARGETMASK_NO_JUST_BEHIND) && !roomFor(grid, cell, grid.cellBehind(cell)))
        return false;
    if (has(t, SkillDef::TARGETMASK_NO_JUST_FRONT) && !roomFor(grid, cell, grid.cellAhead(cell)))
        return false;
    if (has(t, SkillDef::TARGETMASK_SAMECOLUMN) && cell.lane != attacker.lane)
        return false;
    if (has(t, SkillDef::TARGETMASK_SAMELINE) && cell.depth != attacker.depth)
        return false;
    if (has(t, SkillDef::TARGETMASK_JUSTFRONT) && cell.depth > 0 && anyRoboAhead(grid, cell))
        return false;
    if (has(t, SkillDef::TARGETMASK_NOT_FORWARD) && cell.depth == 0)
        return false;
    if (has(t, SkillDef::TARGETMASK_NOT_BACKS) && cell.depth == 2)
        return false;
    return true;
}

bool conditionMet(const SkillDef& skill, const SkillTargetGrid& grid, Cell attacker)
{
    // Looks from the attacker's cell, not the target's; other condition values leave the rate as
    // it is.
    if (skill.condition == SkillDef::CONDITION_BEHIND)
        return grid.livingAhead(attacker);
    if (skill.condition == SkillDef::CONDITION_REAR)
        return grid.livingBehind(attacker);
    return false;
}

} // namespace

int32_t SkillTargetRate::rate(const SkillDef& skill, const SkillTargetGrid& grid, Cell attacker, Cell cell,
                              bool countering)
{
    const int32_t t = skill.target;
    if (t == SkillDef::TARGET_NONE)
        return NOT_A_TARGET;
    if ((has(t, SkillDef::TARGETMASK_ENEMY) && cell.own) || (has(t, SkillDef::TARGETMASK_FRIEND) && !cell.own))
        return NOT_A_TARGET;
    const bool self = cell == attacker;
    if ((has(t, SkillDef::TARGETMASK_SELF) && !self) || (has(t, SkillDef::TARGETMASK_NOTSELF) && self))
        return NOT_A_TARGET;
    if (!countering && has(t, SkillDef::TARGETMASK_PLACEABLE) && !grid.canPlace(cell, RoboDef::SIZE_NORMAL))
        return NOT_A_TARGET;
    if (!countering && !passesPosition(skill, attacker, cell))
        return NOT_A_TARGET;
    if (has(t, SkillDef::TARGETMASK_EMPTY))
        return grid.hasRobo(cell) ? NOT_A_TARGET : 100;
    if (has(t, SkillDef::TARGETMASK_AVAILABLE) && !grid.hasRobo(cell))
        return NOT_A_TARGET;
    // Returns before the neighbourhood, air, ground and living tests, so even a cell without a
    // living robo can get 100.
    if (has(t, SkillDef::TARGETMASK_THROUGH))
        return 100;
    if (!countering && !passesNeighbourhood(skill, grid, attacker, cell))
        return NOT_A_TARGET;
    if (has(t, SkillDef::TARGETMASK_AIR) && !(grid.hasRobo(cell) && grid.hasAirRobo(cell)))
        return NOT_A_TARGET;
    if (has(t, SkillDef::TARGETMASK_GROUND) && !(grid.hasRobo(cell) && !grid.hasAirRobo(cell)))
        return NOT_A_TARGET;
    if (!grid.hasLivingRobo(attacker))
        return NOT_A_TARGET;
    if (!grid.hasLivingRobo(cell))
        return 0;

    int32_t rate = 100;
    const bool large = grid.hasLargeRobo(cell);
    const bool air = grid.hasAirRobo(cell);
    // The adjustments accumulate, each floored at 0 before the next: with rateForLarge -120 and
    // rateForAir 30, a large flying robo goes 100, 0, 30, then takes the combined adjustment too.
    if (large)
        rate = std::max(rate + skill.rateForLarge, 0);
    if (air)
        rate = std::max(rate + skill.rateForAir, 0);
    if (large && air)
        rate = std::max(rate + skill.rateForLargeAndAir, 0);
    if (skill.distanceRates && !skill.distanceRates->empty()) {
        const std::vector<int32_t>& rates = *skill.distanceRates;
        // The two depths add up to the index, and distances past the table use its last entry:
        // depths 2 and 1 give 3, which a table of three entries clamps to 2. The emptiness test
        // above keeps the clamp from yielding -1.
        const size_t distance = size_t(std::min<int32_t>(attacker.depth + cell.depth, int32_t(rates.size()) - 1));
        rate = int32_t(int64_t(rate) * rates[distance] / 100);
    }
    if (conditionMet(skill, grid, attacker)) {
        // A met condition without a positive multiplier rules the cell out instead of scaling it.
        if (skill.multOnCondition <= 0)
            return NOT_A_TARGET;
        rate = int32_t(int64_t(rate) * skill.multOnCondition / 100);
    }
    return rate;
}

} // namespace tav
