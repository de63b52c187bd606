/*
 * Supplies the codec of GuildData, which nests its members and its flag.
 */
#include "tav/data/compati/GuildData.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(GuildData)
} // namespace tav
