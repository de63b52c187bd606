/*
 * Supplies the record codec for ShopGachaData, whose fields come from the header's field list.
 */
#include "tav/data/compati/ShopGachaData.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(ShopGachaData)
} // namespace tav
