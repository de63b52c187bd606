/*
 * Supplies the record codec for StepDataTableDef, a key and value pair.
 */
#include "tav/data/compati/StepDataTableDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(StepDataTableDef)
} // namespace tav
