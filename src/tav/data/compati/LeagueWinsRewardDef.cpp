/*
 * Supplies the codec of LeagueWinsRewardDef, an item paired with a threshold.
 */
#include "tav/data/compati/LeagueWinsRewardDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(LeagueWinsRewardDef)
} // namespace tav
