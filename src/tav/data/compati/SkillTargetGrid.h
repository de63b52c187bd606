// What the skill target rate asks of the two 3×3 grids of a battle. The battle's grids implement
// it; the neighbour questions have plain defaults that a grid with destroyed cells overrides.
#pragma once

#include <cstdint>
#include <optional>

namespace tav {

class SkillTargetGrid {
public:
    // A cell of either grid: `own` is the attacker's grid; depth 0 is the front row.
    struct Cell {
        bool own = false;
        int32_t depth = 0;
        int32_t lane = 0;
        bool operator==(const Cell&) const = default;
    };

    virtual ~SkillTargetGrid() = default;

    // A robo stands on the cell, alive or dead.
    virtual bool hasRobo(Cell cell) const = 0;
    virtual bool hasLivingRobo(Cell cell) const = 0;
    // The robo on the cell flies, or is large; false for an empty cell.
    virtual bool hasAirRobo(Cell cell) const = 0;
    virtual bool hasLargeRobo(Cell cell) const = 0;
    // A robo of this size (RoboDef.size) could be placed on the cell as the grid stands.
    virtual bool canPlace(Cell cell, int32_t size) const = 0;
    // The size of the robo on the cell (RoboDef.SIZE_NORMAL for an empty one).
    virtual int32_t roboSize(Cell cell) const = 0;

    // A living robo stands in one of the two cells ahead of the cell in its lane (towards depth 0),
    // behind it, or at its depth in the two lanes numbered below its own.
    virtual bool livingAhead(Cell cell) const;
    virtual bool livingBehind(Cell cell) const;
    virtual bool livingNear(Cell cell) const;
    // The cell behind and the cell ahead in the lane, when there is one.
    virtual std::optional<Cell> cellBehind(Cell cell) const;
    virtual std::optional<Cell> cellAhead(Cell cell) const;
};

} // namespace tav
