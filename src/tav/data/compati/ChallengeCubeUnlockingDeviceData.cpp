/*
 * Expands the record codec macro for ChallengeCubeUnlockingDeviceData, declared with tag 84.
 */
#include "tav/data/compati/ChallengeCubeUnlockingDeviceData.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(ChallengeCubeUnlockingDeviceData)
} // namespace tav
