/*
 * Supplies the record codec for UpgradeExtraItemDef, whose fields the header lists.
 */
#include "tav/data/compati/UpgradeExtraItemDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(UpgradeExtraItemDef)
} // namespace tav
