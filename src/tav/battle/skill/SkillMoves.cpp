/*
 * Pairs skill types with the name and function of their moves in one constant table, and serves
 * that table in three ways: registration with SkillMoveTable, a view of all rows and a search by
 * type. Nothing here writes to the rows, so the span and the pointers handed out stay valid for
 * the whole run. Several types may share one function, as the repair family does, so a function
 * does not identify a single type. The array's size is written out by hand: a new row needs it
 * raised, and a size above the number of rows would leave blank entries of type 0 with a null
 * function at the end.
 */
#include "tav/battle/skill/SkillMoves.h"

#include "tav/battle/field/SkillMoveTable.h"
#include "tav/data/compati/SkillDef.h"

#include <algorithm>

namespace tav {

namespace {

using S = SkillDef;
using M = SkillMoves;

// The dispatch table: every skill type that has a move, grouped as the families of moves are.
constexpr std::array<SkillMoves::Entry, 62> ENTRIES = {{
    // slashes
    {S::TYPE_SLASH, "stateSkillSlash", nullptr},
    {S::TYPE_SLASH_WIDE, "stateSkillSlashLine", nullptr},
    {S::TYPE_SLASH_PENETRATION, "stateSkillSlashPenetration", nullptr},
    {S::TYPE_SLASH_ENTANGLE, "stateSkillSlashEntangle", nullptr},
    {S::TYPE_SLASH_ABILITY, "stateSkillSlashAbility", nullptr},
    {S::TYPE_SLASH_TARGETABLE_ABILITY, "stateSkillSlashTargetableAbility", nullptr},
    {S::TYPE_SLASH_SHOOT, "stateSkillSlashShoot", nullptr},
    {S::TYPE_SLASH_STEALTH, "stateSkillSlashStealth", nullptr},
    {S::TYPE_SLASH_TARGETABLE_ABILITY_MOVE, "stateSkillSlashTargetableAbilityMove", nullptr},
    {S::TYPE_SLASH_SLANT, "stateSkillSlashSlant", nullptr},
    {S::TYPE_SLASH_ATTRACT, "stateSkillSlashAttract", nullptr},
    {S::TYPE_SLASH_WIDE_SAMETIME, "stateSkillSlashWideSametime", nullptr},
    {S::TYPE_SLASH_WIDE_DELAY, "stateSkillSlashWideDelay", nullptr},
    // shots
    {S::TYPE_SHOOT, "stateSkillShoot", nullptr},
    {S::TYPE_SHOOT_PENETRATION, "stateSkillShootPenetration", nullptr},
    {S::TYPE_SHOOT_EACH_FRONT, "stateSkillShootEachFront", nullptr},
    {S::TYPE_SHOOT_POSITIONS, "stateSkillPositionShoot", nullptr},
    {S::TYPE_SHOOT_RANDOM, "stateSkillShootRandom", nullptr},
    {S::TYPE_SHOOT_RANDOM_AND_ABILITY, "stateSkillShootRandomAndAbility", nullptr},
    // lasers and multiple shells
    {S::TYPE_SHOOT_LASER, "stateSkillShootLaser", &M::stateSkillShootLaser},
    {S::TYPE_SHOOT_LASER_MOVE, "stateSkillShootLaserMove", &M::stateSkillShootLaserMove},
    {S::TYPE_SHOOT_LASER_AIR, "stateSkillShootLaserAir", &M::stateSkillShootLaserAir},
    {S::TYPE_SHOOT_LASER_CROSS, "stateSkillShootLaserCross", &M::stateSkillShootLaserCross},
    {S::TYPE_SHOOT_AROUND, "stateSkillShootAround", &M::stateSkillShootAround},
    {S::TYPE_SHOOT_MULTIPLE, "stateSkillShootMultiple", &M::stateSkillShootMultiple},
    // volleys, bombardments, replacement and disturbance
    {S::TYPE_SHOOT_LASER_MOVE_SINGLE, "stateSkillShootLaserMoveSingle", &M::stateSkillShootLaserMoveSingle},
    {S::TYPE_ABILITY_AND_SHOOT, "stateSkillAbilityAndShoot", &M::stateSkillAbilityAndShoot},
    {S::TYPE_EXPLODE_LINE, "stateSkillExplodeLine", &M::stateSkillExplodeLine},
    {S::TYPE_SHOOT_ALL, "stateSkillShootAll", &M::stateSkillShootAll},
    {S::TYPE_SHOOT_TWICE, "stateSkillShootTwice", &M::stateSkillShootTwice},
    {S::TYPE_BOMBARDMENT, "stateSkillBombardment", &M::stateSkillBombardment},
    {S::TYPE_STEALTH_BOMBARDMENT, "stateSkillStealthBombardment", &M::stateSkillStealthBombardment},
    {S::TYPE_REPLACEMENT, "stateSkillReplacement", &M::stateSkillReplacement},
    {S::TYPE_DISTURB_PULL_CHANGE, "stateSkillDisturb", &M::stateSkillDisturb},
    {S::TYPE_DISTURB_PUSH, "stateSkillDisturb", &M::stateSkillDisturb},
    // support and area
    {S::TYPE_REPAIR, "stateSkillRepair", &M::stateSkillRepair},
    {S::TYPE_CHARGE, "stateSkillRepair", &M::stateSkillRepair},
    {S::TYPE_SUPPLY, "stateSkillRepair", &M::stateSkillRepair},
    {S::TYPE_CHARGE_ID, "stateSkillRepair", &M::stateSkillRepair},
    {S::TYPE_REPAIR_AND_ABILITY_SELF, "stateSkillRepair", &M::stateSkillRepair},
    {S::TYPE_REPAIR_AND_ABILITY, "stateSkillRepair", &M::stateSkillRepair},
    {S::TYPE_CHARGE_AND_ABILITY, "stateSkillRepair", &M::stateSkillRepair},
    {S::TYPE_AFFECT_PLAYER, "stateSkillRepair", &M::stateSkillRepair},
    {S::TYPE_POWERUP_ID, "stateSkillRepair", &M::stateSkillRepair},
    {S::TYPE_ABILITY, "stateSkillRepair", &M::stateSkillRepair},
    {S::TYPE_ABILITY_AND_DAMAGE, "stateSkillRepair", &M::stateSkillRepair},
    {S::TYPE_SLASH_SUMMON, "stateSkillRepair", &M::stateSkillRepair},
    {S::TYPE_RESTORE, "stateSkillRestoreDying", &M::stateSkillRestoreDying},
    {S::TYPE_SUMMON, "stateSkillSummon", &M::stateSkillSummon},
    {S::TYPE_SUMMON_ALL, "stateSkillSummonAll", &M::stateSkillSummonAll},
    {S::TYPE_TERRAIN_DESTROY, "stateSkillDestroyTerrain", &M::stateSkillDestroyTerrain},
    {S::TYPE_TERRAIN_POISON, "stateSkillTerrainStatus", &M::stateSkillTerrainStatus},
    {S::TYPE_TERRAIN_REGEN, "stateSkillTerrainStatus", &M::stateSkillTerrainStatus},
    {S::TYPE_EXPLODE, "stateSkillExplode", &M::stateSkillExplode},
    {S::TYPE_EXPLODE_ALL, "stateSkillExplodeAll", &M::stateSkillExplodeAll},
    {S::TYPE_QUAKE, "stateSkillQuake", &M::stateSkillQuake},
    {S::TYPE_BLOWUP, "stateSkillBlowUp", &M::stateSkillBlowUp},
    {S::TYPE_METEOR_RANDOM, "stateSkillMeteorRandom", &M::stateSkillMeteorRandom},
    {S::TYPE_ATTRACT, "stateSkillAttract", &M::stateSkillAttract},
    // re-aiming normal fire
    {S::TYPE_CONCENTRATE_TARGET, "stateSkillConcentrateTarget", &M::stateSkillConcentrateTarget},
    {S::TYPE_DAMAGE_ON_TIME_TARGET, "stateSkillDamageOnTimeTarget", &M::stateSkillDamageOnTimeTarget},
    {S::TYPE_PROVOKE, "stateSkillProvoke", &M::stateSkillProvoke},
}};

} // namespace

// Hands over the type and the bare function pointer only; the move's name stays in this table and
// can be had through entries() or find().
void SkillMoves::defineAll()
{
    // A row with a null function is passed over, so no null pointer is registered from here.
    // TYPE_SLASH, for example, registers nothing, while TYPE_DISTURB_PUSH and
    // TYPE_DISTURB_PULL_CHANGE each register the same function under their own type.
    for (const Entry& entry : ENTRIES)
        if (entry.run)
            SkillMoveTable::define(entry.type, entry.run);
}

// The view includes the rows with a null function, so a caller that wants to run a move from it
// has to test `run` first.
std::span<const SkillMoves::Entry> SkillMoves::entries()
{
    // The span points straight into the static array and copies nothing; a caller may keep it.
    return ENTRIES;
}

// A result that is not null says only that the type is listed. For TYPE_SLASH the entry is found
// but its `run` is null, for TYPE_QUAKE both are set, and for an unlisted type there is no entry
// to read at all.
const SkillMoves::Entry* SkillMoves::find(int32_t type)
{
    // A linear search, since the rows are grouped by family and not sorted by type. The first
    // match wins, so a type entered twice would be found by its first row, while defineAll would
    // register both; keep each type to one row.
    const auto found = std::find_if(ENTRIES.begin(), ENTRIES.end(), [type](const Entry& e) { return e.type == type; });
    // The address is that of the table's own row, not of a copy, so it outlives the call.
    return found == ENTRIES.end() ? nullptr : &*found;
}

} // namespace tav
