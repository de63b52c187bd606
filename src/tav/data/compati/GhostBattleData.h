// A recorded match-battle deck: the robos in the order they enter and their cells, the player's
// energy, name and league points. The client sends its own with bare BattleRoboData bodies, as
// the server reads them; one from the server carries a tag before each body.
#pragma once

#include "tav/data/compati/BattleRoboData.h"
#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_GHOSTBATTLEDATA_FIELDS(F) \
    F(RecList<BattleRoboData>, robos) \
    F(Ints, positions)                \
    F(I32, energyInterval)            \
    F(I32, initialEnergy)             \
    F(Text, playerName)               \
    F(I32, point)

struct GhostBattleData {
    TAV_RECORD(GhostBattleData, 64, TAV_GHOSTBATTLEDATA_FIELDS)
};

} // namespace tav
