// The item a campaign grants at its n-th clear.
#pragma once

#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_CLEAREDNUMREWARDDEF_FIELDS(F) \
    F(I32, clearNum)                      \
    F(Rec<ItemParam>, item)

struct ClearedNumRewardDef {
    TAV_RECORD(ClearedNumRewardDef, 36, TAV_CLEAREDNUMREWARDDEF_FIELDS)
};

} // namespace tav
