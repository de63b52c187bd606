/*
 * Supplies the codec of ImpactDef, so that the record can be decoded.
 */
#include "tav/data/compati/ImpactDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(ImpactDef)
} // namespace tav
