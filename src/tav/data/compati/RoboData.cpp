/*
 * Expands the shared record codec macro for RoboData, outside its header.
 */
#include "tav/data/compati/RoboData.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(RoboData)
} // namespace tav
