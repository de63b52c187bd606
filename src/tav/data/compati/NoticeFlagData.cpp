/*
 * Builds the codec of NoticeFlagData, whose only field is bytes.
 */
#include "tav/data/compati/NoticeFlagData.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(NoticeFlagData)
} // namespace tav
