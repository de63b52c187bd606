/*
 * Supplies the codec of MatchBattlePrizeDef, an id with its item.
 */
#include "tav/data/compati/MatchBattlePrizeDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(MatchBattlePrizeDef)
} // namespace tav
