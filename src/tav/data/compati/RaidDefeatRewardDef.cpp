/*
 * Builds the codec of RaidDefeatRewardDef: a level, then item records.
 */
#include "tav/data/compati/RaidDefeatRewardDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(RaidDefeatRewardDef)
} // namespace tav
