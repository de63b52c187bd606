/*
 * Builds the codec of RaidBattleData, with rankingParam as nested integer lists.
 */
#include "tav/data/compati/RaidBattleData.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(RaidBattleData)
} // namespace tav
