/*
 * Supplies the codec of LinearDataTableDef, an integer key with a float value.
 */
#include "tav/data/compati/LinearDataTableDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(LinearDataTableDef)
} // namespace tav
