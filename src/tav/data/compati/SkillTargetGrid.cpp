/*
 * Answers the default neighbour questions by scanning one grid through hasLivingRobo, without
 * counting the cell itself, and works out the cells one step ahead and behind.
 */
#include "tav/data/compati/SkillTargetGrid.h"

namespace tav {

bool SkillTargetGrid::livingAhead(Cell cell) const
{
    // From depth 2 this looks at depths 1 and 0; from depth 0 it looks at nothing.
    for (int32_t d = cell.depth - 1; d >= cell.depth - 2 && d >= 0; --d)
        if (hasLivingRobo({cell.own, d, cell.lane}))
            return true;
    return false;
}

bool SkillTargetGrid::livingBehind(Cell cell) const
{
    for (int32_t d = cell.depth + 1; d <= cell.depth + 2 && d < 3; ++d)
        if (hasLivingRobo({cell.own, d, cell.lane}))
            return true;
    return false;
}

bool SkillTargetGrid::livingNear(Cell cell) const
{
    // Higher lanes are not examined, so lane 0 gives false.
    for (int32_t l = cell.lane - 1; l >= cell.lane - 2 && l >= 0; --l)
        if (hasLivingRobo({cell.own, cell.depth, l}))
            return true;
    return false;
}

std::optional<SkillTargetGrid::Cell> SkillTargetGrid::cellBehind(Cell cell) const
{
    // Depth 2 is the last row, so nothing lies behind it.
    if (cell.depth >= 2)
        return std::nullopt;
    return Cell{cell.own, cell.depth + 1, cell.lane};
}

std::optional<SkillTargetGrid::Cell> SkillTargetGrid::cellAhead(Cell cell) const
{
    if (cell.depth <= 0)
        return std::nullopt;
    return Cell{cell.own, cell.depth - 1, cell.lane};
}

} // namespace tav
