// A drop table: the items an enemy or a campaign can drop, every entry counting alike.
#pragma once

#include "tav/data/compati/ProbableItemDef.h"
#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_BATTLEREWARDDEF_FIELDS(F)   \
    F(I32, id)                          \
    F(RecList<ProbableItemDef>, items)

struct BattleRewardDef {
    TAV_RECORD(BattleRewardDef, 33, TAV_BATTLEREWARDDEF_FIELDS)
};

} // namespace tav
