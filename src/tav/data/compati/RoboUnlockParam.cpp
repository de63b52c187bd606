/*
 * Expands the shared record codec macro for RoboUnlockParam, outside its header.
 */
#include "tav/data/compati/RoboUnlockParam.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(RoboUnlockParam)
} // namespace tav
