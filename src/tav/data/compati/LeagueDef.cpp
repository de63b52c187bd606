/*
 * Supplies the codec of LeagueDef, which nests its prize and reward records.
 */
#include "tav/data/compati/LeagueDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(LeagueDef)
} // namespace tav
