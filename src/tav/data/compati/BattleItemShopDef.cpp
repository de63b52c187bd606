/*
 * Expands the shop record's codec macro in this source alone.
 */
#include "tav/data/compati/BattleItemShopDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(BattleItemShopDef)
} // namespace tav
