/*
 * Builds the codec of ReceivedSystemMailData, which nests its present as ItemParam.
 */
#include "tav/data/compati/ReceivedSystemMailData.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(ReceivedSystemMailData)
} // namespace tav
