/*
 * Expands the shared record codec macro for RewardData, outside its header.
 */
#include "tav/data/compati/RewardData.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(RewardData)
} // namespace tav
