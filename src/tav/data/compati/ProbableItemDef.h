// One entry of a drop, prize or line-up list: an item (kept only when it is an ItemParam) and a
// parameter that nothing in the client reads.
#pragma once

#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_PROBABLEITEMDEF_FIELDS(F) \
    F(Rec<ItemParam>, item)           \
    F(I32, param)

struct ProbableItemDef {
    TAV_RECORD(ProbableItemDef, 29, TAV_PROBABLEITEMDEF_FIELDS)
};

} // namespace tav
