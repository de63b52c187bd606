/*
 * Expands the shared record codec macro for ReinforcedRoboDef, outside its header.
 */
#include "tav/data/compati/ReinforcedRoboDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(ReinforcedRoboDef)
} // namespace tav
