// The prizes of a ranking by place: prize ids by place band and the prizes.
#pragma once

#include "tav/data/compati/RankPrizeItemDef.h"
#include "tav/data/compati/Record.h"
#include "tav/data/compati/StepDataTableDef.h"

namespace tav {

#define TAV_RANKPRIZEDEF_FIELDS(F)                  \
    F(I32, id)                                      \
    F(PlainList<StepDataTableDef>, rankPrize)       \
    F(RecList<RankPrizeItemDef>, prize)

struct RankPrizeDef {
    TAV_RECORD(RankPrizeDef, 87, TAV_RANKPRIZEDEF_FIELDS)
};

} // namespace tav
