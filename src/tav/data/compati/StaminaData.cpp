/*
 * Supplies the record codec for StaminaData, whose fields the header lists.
 */
#include "tav/data/compati/StaminaData.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(StaminaData)
} // namespace tav
