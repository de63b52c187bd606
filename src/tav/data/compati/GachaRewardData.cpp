/*
 * Supplies the codec of GachaRewardData, whose fields are listed in its header.
 */
#include "tav/data/compati/GachaRewardData.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(GachaRewardData)
} // namespace tav
