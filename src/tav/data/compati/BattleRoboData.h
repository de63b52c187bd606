// One robo as it was placed in a recorded match battle. The client sends lists of them as bare
// 10-byte bodies inside GhostBattleData.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_BATTLEROBODATA_FIELDS(F) \
    F(I32, roboId)                   \
    F(I8, costRate)                  \
    F(I8, numCombines)               \
    F(I16, level)                    \
    F(I8, evolutionGrade)            \
    F(Bool, supporter)

struct BattleRoboData {
    TAV_RECORD(BattleRoboData, 50, TAV_BATTLEROBODATA_FIELDS)
};

} // namespace tav
