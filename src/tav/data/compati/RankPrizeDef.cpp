/*
 * Builds the codec of RankPrizeDef: an id, place bands and prizes.
 */
#include "tav/data/compati/RankPrizeDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(RankPrizeDef)
} // namespace tav
