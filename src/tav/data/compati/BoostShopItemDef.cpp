/*
 * Holds the offer record's codec expansion, outside the header.
 */
#include "tav/data/compati/BoostShopItemDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(BoostShopItemDef)
} // namespace tav
