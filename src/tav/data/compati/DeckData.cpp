/*
 * Expands the record codec macro for DeckData, declared with tag 58.
 */
#include "tav/data/compati/DeckData.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(DeckData)
} // namespace tav
