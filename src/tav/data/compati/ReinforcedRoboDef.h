// A robo made stronger for a period: its own and its deck's rates, where it applies, and the
// texts of its notices.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_REINFORCEDROBODEF_FIELDS(F) \
    F(I32, roboId)                      \
    F(Text, title)                      \
    F(Text, descLogin)                  \
    F(Text, descPlanet)                 \
    F(I32, powerRate)                   \
    F(I32, hpRate)                      \
    F(I32, initSpRate)                  \
    F(I32, chargeSpRate)                \
    F(I32, deckPowerRate)               \
    F(I32, deckHpRate)                  \
    F(I32, initEnergyRate)              \
    F(I32, battleTimeLimit)             \
    F(Bool, matchOnly)                  \
    F(Bool, raidOnly)                   \
    F(I32, planetId)

struct ReinforcedRoboDef {
    TAV_RECORD(ReinforcedRoboDef, 76, TAV_REINFORCEDROBODEF_FIELDS)

    static constexpr int32_t ANY_PLANET = -1;

    bool appliesOnPlanet(int32_t planet) const { return planetId == ANY_PLANET || planetId == planet; }
};

} // namespace tav
