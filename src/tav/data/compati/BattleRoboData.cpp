/*
 * Expands the codec macro for the placed robo's six fields.
 */
#include "tav/data/compati/BattleRoboData.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(BattleRoboData)
} // namespace tav
