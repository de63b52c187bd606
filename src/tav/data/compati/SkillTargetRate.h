// The rate at which a skill reaches a cell of either grid: −1 not a target, 0 a valid cell
// without a living robo, else the percentage by which the skill's power is multiplied.
#pragma once

#include "tav/data/compati/SkillDef.h"
#include "tav/data/compati/SkillTargetGrid.h"

namespace tav {

class SkillTargetRate {
public:
    static constexpr int32_t NOT_A_TARGET = -1;

    // `attacker` is the cell of the robo using the skill (on its own grid); a countering attacker
    // skips the placement, position and neighbourhood tests.
    static int32_t rate(const SkillDef& skill, const SkillTargetGrid& grid, SkillTargetGrid::Cell attacker,
                        SkillTargetGrid::Cell cell, bool countering = false);
};

} // namespace tav
