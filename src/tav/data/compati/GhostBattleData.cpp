/*
 * Supplies the codec of GhostBattleData, which nests a list of BattleRoboData.
 */
#include "tav/data/compati/GhostBattleData.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(GhostBattleData)
} // namespace tav
