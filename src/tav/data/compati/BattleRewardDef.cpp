/*
 * Holds the drop table's codec expansion, apart from its field list.
 */
#include "tav/data/compati/BattleRewardDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(BattleRewardDef)
} // namespace tav
