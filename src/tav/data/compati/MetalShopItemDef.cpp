/*
 * Supplies the codec of MetalShopItemDef, one pack with plain fields only.
 */
#include "tav/data/compati/MetalShopItemDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(MetalShopItemDef)
} // namespace tav
