/*
 * Supplies the record codec for UpgradeItemDef, whose fields the header lists.
 */
#include "tav/data/compati/UpgradeItemDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(UpgradeItemDef)
} // namespace tav
