/*
 * Expands the shared record codec macro for RuleDef, outside its header.
 */
#include "tav/data/compati/RuleDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(RuleDef)
} // namespace tav
