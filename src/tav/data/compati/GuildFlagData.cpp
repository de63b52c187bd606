/*
 * Supplies the codec of GuildFlagData, made up of small integers alone.
 */
#include "tav/data/compati/GuildFlagData.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(GuildFlagData)
} // namespace tav
