/*
 * Builds the codec of PlayerRankDef, mostly step and linear tables.
 */
#include "tav/data/compati/PlayerRankDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(PlayerRankDef)
} // namespace tav
