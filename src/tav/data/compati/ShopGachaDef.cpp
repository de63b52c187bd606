/*
 * Supplies the record codec for ShopGachaDef, whose fields come from the header's field list.
 */
#include "tav/data/compati/ShopGachaDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(ShopGachaDef)
} // namespace tav
