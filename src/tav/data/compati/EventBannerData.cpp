/*
 * Expands the record codec macro for EventBannerData, declared with tag 77.
 */
#include "tav/data/compati/EventBannerData.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(EventBannerData)
} // namespace tav
