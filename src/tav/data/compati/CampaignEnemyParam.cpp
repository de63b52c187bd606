/*
 * Expands the enemy record's codec macro outside the widely included header.
 */
#include "tav/data/compati/CampaignEnemyParam.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(CampaignEnemyParam)
} // namespace tav
