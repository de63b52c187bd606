/*
 * Supplies the codec of ItemParam, which many other records nest.
 */
#include "tav/data/compati/ItemParam.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(ItemParam)
} // namespace tav
