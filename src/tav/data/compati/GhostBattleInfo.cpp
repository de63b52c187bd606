/*
 * Supplies the codec of GhostBattleInfo, which nests RankingRecord singly and as a list.
 */
#include "tav/data/compati/GhostBattleInfo.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(GhostBattleInfo)
} // namespace tav
