/*
 * Holds the codec expansion for the record that wraps one enemy.
 */
#include "tav/data/compati/CampaignEscapeEnemyParam.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(CampaignEscapeEnemyParam)
} // namespace tav
