// What the client sends when the player leaves the garage: the stage deck and the slots of all
// decks, 8 per deck in deck order (the robo's unique key, 0 for an empty slot).
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_GARAGERESULTDATA_FIELDS(F) \
    F(I32, currentDeckIndex)           \
    F(Ints, decks)

struct GarageResultData {
    TAV_RECORD(GarageResultData, 63, TAV_GARAGERESULTDATA_FIELDS)
};

} // namespace tav
