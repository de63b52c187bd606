/*
 * Supplies the codec of GarageResultData, a deck index and one flat slot list.
 */
#include "tav/data/compati/GarageResultData.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(GarageResultData)
} // namespace tav
