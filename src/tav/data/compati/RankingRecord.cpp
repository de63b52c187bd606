/*
 * Builds the codec of RankingRecord; param travels as one packed integer.
 */
#include "tav/data/compati/RankingRecord.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(RankingRecord)
} // namespace tav
