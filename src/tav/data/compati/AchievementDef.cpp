/*
 * Expands the codec macro here, so the header needs only Record.h.
 */
#include "tav/data/compati/AchievementDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(AchievementDef)
} // namespace tav
