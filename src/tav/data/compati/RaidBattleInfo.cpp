/*
 * Builds the codec of RaidBattleInfo, which nests a whole RaidGroupDef.
 */
#include "tav/data/compati/RaidBattleInfo.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(RaidBattleInfo)
} // namespace tav
