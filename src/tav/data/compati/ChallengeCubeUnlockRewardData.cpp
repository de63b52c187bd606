/*
 * Expands the record codec macro for ChallengeCubeUnlockRewardData, declared with tag 85.
 */
#include "tav/data/compati/ChallengeCubeUnlockRewardData.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(ChallengeCubeUnlockRewardData)
} // namespace tav
