/*
 * Supplies the codec of GameDef, the record that holds the other settings.
 */
#include "tav/data/compati/GameDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(GameDef)
} // namespace tav
