/*
 * Builds the codec of RaidRankingData, whose top rows are RankingRecord records.
 */
#include "tav/data/compati/RaidRankingData.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(RaidRankingData)
} // namespace tav
