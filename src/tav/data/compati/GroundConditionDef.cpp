/*
 * Answers what lies on one cell of the battle ground by bounds-checked lookups in the record's
 * optional grids. Each query picks the player's or the enemy's grid and reads it through entry(),
 * which turns an absent grid or cell into a default the caller chooses. Effects take a second
 * step, because their grids hold indexes into a list of abilities. The queries change nothing and
 * can run in any order.
 */
#include "tav/data/compati/GroundConditionDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {

TAV_RECORD_CODEC(GroundConditionDef)

namespace {

using Grid = wire::IntLists::Type;
using Abilities = wire::RecList<AbilityDef>::Type;

// The entry of a [depth][lane] grid, or `missing` for an absent grid or a cell outside it.
int32_t entry(const Grid& grid, int32_t depth, int32_t lane, int32_t missing)
{
    // The null test must come before size(), and the sign tests before the casts, since size_t(-1)
    // is a huge number.
    if (!grid || depth < 0 || lane < 0 || size_t(depth) >= grid->size())
        return missing;
    const std::vector<int32_t>& row = (*grid)[size_t(depth)];
    // Each row is measured by itself, so rows may differ in length: in a row of two entries, lane
    // 2 gives `missing`.
    return size_t(lane) < row.size() ? row[size_t(lane)] : missing;
}

} // namespace

std::shared_ptr<AbilityDef> GroundConditionDef::abilityAt(Effect effect, bool player, int32_t depth,
                                                          int32_t lane) const
{
    const Grid* grid = nullptr;
    const Abilities* abilities = nullptr;
    switch (effect) {
    case Effect::Poison:
        grid = player ? &groundPlayerPoison : &groundEnemyPoison;
        abilities = &poisonAbilities;
        break;
    case Effect::Burning:
        grid = player ? &groundPlayerBurning : &groundEnemyBurning;
        abilities = &burningAbilities;
        break;
    case Effect::Healing:
        grid = player ? &groundPlayerHealing : &groundEnemyHealing;
        abilities = &healingAbilities;
        break;
    case Effect::AttackUp:
        grid = player ? &groundPlayerAttackUp : &groundEnemyAttackUp;
        abilities = &attackUpAbilities;
        break;
    case Effect::DefenseUp:
        grid = player ? &groundPlayerDefenseUp : &groundEnemyDefenseUp;
        abilities = &defenseUpAbilities;
        break;
    }
    // A cell value of 1 in the poison grid picks the second entry of poisonAbilities; the default
    // -1 picks none.
    const int32_t index = entry(*grid, depth, lane, -1);
    if (index < 0 || !*abilities || size_t(index) >= (*abilities)->size())
        return nullptr;
    return (**abilities)[size_t(index)];
}

int32_t GroundConditionDef::groundHpAt(bool player, int32_t depth, int32_t lane) const
{
    return entry(player ? groundPlayerHP : groundEnemyHP, depth, lane, NO_GROUND);
}

bool GroundConditionDef::isBrokenFromStart(bool player, int32_t depth, int32_t lane) const
{
    // An absent grid yields NO_GROUND, not 0, so its cells never count as broken.
    if (groundHpAt(player, depth, lane) != 0)
        return false;
    for (Effect effect : {Effect::Poison, Effect::Burning, Effect::Healing, Effect::AttackUp, Effect::DefenseUp})
        if (abilityAt(effect, player, depth, lane))
            return false;
    return true;
}

int32_t GroundConditionDef::timerAt(bool player, int32_t depth, int32_t lane) const
{
    return entry(player ? groundPlayerTimerMap : groundEnemyTimerMap, depth, lane, -1);
}

} // namespace tav
