/*
 * Builds the codec of ReceivedPrivateMailData, whose time is a 64-bit float.
 */
#include "tav/data/compati/ReceivedPrivateMailData.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(ReceivedPrivateMailData)
} // namespace tav
