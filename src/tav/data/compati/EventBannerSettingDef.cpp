/*
 * Expands the record codec macro for EventBannerSettingDef, declared with tag 75.
 */
#include "tav/data/compati/EventBannerSettingDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(EventBannerSettingDef)
} // namespace tav
