/*
 * Supplies the codec of MetalShopDef, which nests the packs of its page.
 */
#include "tav/data/compati/MetalShopDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(MetalShopDef)
} // namespace tav
