// A prize of a ranking, found by id: its items, the first being the main one.
#pragma once

#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_RANKPRIZEITEMDEF_FIELDS(F) \
    F(I32, id)                         \
    F(RecList<ItemParam>, item)

struct RankPrizeItemDef {
    TAV_RECORD(RankPrizeItemDef, 88, TAV_RANKPRIZEITEMDEF_FIELDS)
};

} // namespace tav
