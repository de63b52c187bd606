/*
 * Supplies the record codec for ShopGoodsDef, whose fields come from the header's field list.
 */
#include "tav/data/compati/ShopGoodsDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(ShopGoodsDef)
} // namespace tav
