// The cards dealt for one battle: the deck's robos in slot order (element 0 the leader), the draw
// order as positions in that list, and each card's combine level.
#pragma once

#include "tav/data/compati/Record.h"
#include "tav/data/compati/RoboData.h"

namespace tav {

#define TAV_BATTLEDECKDATA_FIELDS(F) \
    F(RecList<RoboData>, robos)      \
    F(Ints, roboIndices)             \
    F(Ints, roboCombineLevels)

struct BattleDeckData {
    TAV_RECORD(BattleDeckData, 51, TAV_BATTLEDECKDATA_FIELDS)
};

} // namespace tav
