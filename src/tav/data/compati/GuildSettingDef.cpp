/*
 * Supplies the codec of GuildSettingDef, a record with a single list field.
 */
#include "tav/data/compati/GuildSettingDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(GuildSettingDef)
} // namespace tav
