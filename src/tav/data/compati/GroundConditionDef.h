// The ground of both 3×3 grids for one battle: per cell, breakable ground with hit points, the
// poison, burning, healing, attack-up and defense-up effects (each an AbilityDef), and the timers
// of conditions that skills lay.
#pragma once

#include "tav/data/compati/AbilityDef.h"
#include "tav/data/compati/Record.h"

namespace tav {

// Every grid is [depth][lane], or absent when the side does not use it.
#define TAV_GROUNDCONDITIONDEF_FIELDS(F)           \
    F(I32, id)                                     \
    F(F32, groundPlayerDamageRate)                 \
    F(F32, groundEnemyDamageRate)                  \
    F(IntLists, groundPlayerHP)                    \
    F(IntLists, groundEnemyHP)                     \
    F(IntLists, groundPlayerPoison)                \
    F(IntLists, groundEnemyPoison)                 \
    F(RecList<AbilityDef>, poisonAbilities)        \
    F(IntLists, groundPlayerBurning)               \
    F(IntLists, groundEnemyBurning)                \
    F(RecList<AbilityDef>, burningAbilities)       \
    F(IntLists, groundPlayerHealing)               \
    F(IntLists, groundEnemyHealing)                \
    F(RecList<AbilityDef>, healingAbilities)       \
    F(IntLists, groundPlayerAttackUp)              \
    F(IntLists, groundEnemyAttackUp)               \
    F(RecList<AbilityDef>, attackUpAbilities)      \
    F(IntLists, groundPlayerDefenseUp)             \
    F(IntLists, groundEnemyDefenseUp)              \
    F(RecList<AbilityDef>, defenseUpAbilities)     \
    F(IntLists, groundPlayerTimerMap)              \
    F(IntLists, groundEnemyTimerMap)

struct GroundConditionDef {
    TAV_RECORD(GroundConditionDef, 94, TAV_GROUNDCONDITIONDEF_FIELDS)

    // The effects of a cell, in the order of the record.
    enum class Effect { Poison, Burning, Healing, AttackUp, DefenseUp };
    // Ground hit points of grid cells without an entry.
    static constexpr int32_t NO_GROUND = -1;

    // The ability of one effect on a cell: the grid's index into the effect's list, null for −1,
    // an absent grid or an index outside the list.
    std::shared_ptr<AbilityDef> abilityAt(Effect effect, bool player, int32_t depth, int32_t lane) const;
    // The ground hit points of a cell: −1 no breakable ground, also for an absent grid.
    int32_t groundHpAt(bool player, int32_t depth, int32_t lane) const;
    // A cell with ground hit points 0 and no effect is broken from the start and holds no robo.
    bool isBrokenFromStart(bool player, int32_t depth, int32_t lane) const;
    // Ms after which a condition that a skill laid on the cell is removed; −1 never.
    int32_t timerAt(bool player, int32_t depth, int32_t lane) const;
    // The share of the damage a robo on that side takes that also wears down its cell's ground.
    double damageRate(bool player) const { return player ? groundPlayerDamageRate : groundEnemyDamageRate; }
};

} // namespace tav
