/*
 * Builds the codec of RankPrizeItemDef: an id, then item records.
 */
#include "tav/data/compati/RankPrizeItemDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(RankPrizeItemDef)
} // namespace tav
