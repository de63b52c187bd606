/*
 * Expands the record codec macro for ChallengeCubeData, declared with tag 83.
 */
#include "tav/data/compati/ChallengeCubeData.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(ChallengeCubeData)
} // namespace tav
