// The settings' tables by player rank: the top rank, deck sizes by cleared main zones, the legacy
// energy and draw curves, and the rank points each rank needs.
#pragma once

#include "tav/data/compati/LinearDataTableDef.h"
#include "tav/data/compati/Record.h"
#include "tav/data/compati/StepDataTableDef.h"

namespace tav {

#define TAV_PLAYERRANKDEF_FIELDS(F)                   \
    F(I32, maxRank)                                   \
    F(PlainList<StepDataTableDef>, maxRobosInDeck)    \
    F(PlainList<LinearDataTableDef>, energy)          \
    F(PlainList<LinearDataTableDef>, energyInterval)  \
    F(PlainList<LinearDataTableDef>, drawInterval)    \
    F(Ints, rankExp)

struct PlayerRankDef {
    TAV_RECORD(PlayerRankDef, 31, TAV_PLAYERRANKDEF_FIELDS)
};

} // namespace tav
