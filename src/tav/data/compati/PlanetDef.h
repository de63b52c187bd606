// One planet of the world map: its title and stage prefix, place in the universe view, opening
// prerequisites and week days, zones, battle rules (level cap, upgrades, attack balance), rule
// panel and balloons, extra planet, reinforced robos and event activation.
#pragma once

#include "tav/data/compati/Record.h"
#include "tav/data/compati/ReinforcedRoboDef.h"

namespace tav {

#define TAV_PLANETDEF_FIELDS(F)                     \
    F(I32, id)                                      \
    F(Text, title)                                  \
    F(Text, prefix)                                 \
    F(I32, nameId)                                  \
    F(Ints, position)                               \
    F(IntLists, prerequisiteZones)                  \
    F(I32, playableDays)                            \
    F(Ints, zones)                                  \
    F(I32, limitLevel)                              \
    F(I32, extraUpgradeId)                          \
    F(I32, playerBalancedAttackBase)                \
    F(F32, playerBalancedAttackRate)                \
    F(Text, ruleTitle)                              \
    F(Text, ruleDesc)                               \
    F(Bool, toUniverseDisabled)                     \
    F(Text, upperMessage)                           \
    F(Text, underMessage)                           \
    F(Rec<PlanetDef>, extraPlanet)                  \
    F(RecList<ReinforcedRoboDef>, reinforcedRobo)   \
    F(Bool, eventOnly)                              \
    F(Bool, activateByBanner)

struct PlanetDef {
    TAV_RECORD(PlanetDef, 40, TAV_PLANETDEF_FIELDS)
};

} // namespace tav
