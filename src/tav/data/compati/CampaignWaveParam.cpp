/*
 * Expands the wave record's codec macro, apart from its declaration.
 */
#include "tav/data/compati/CampaignWaveParam.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(CampaignWaveParam)
} // namespace tav
