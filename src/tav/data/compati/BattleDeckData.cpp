/*
 * Keeps the deck record's codec expansion, and RecordCodec.h, out of its header.
 */
#include "tav/data/compati/BattleDeckData.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(BattleDeckData)
} // namespace tav
