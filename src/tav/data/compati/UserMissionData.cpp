/*
 * Supplies the record codec for UserMissionData, which has a single field.
 */
#include "tav/data/compati/UserMissionData.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(UserMissionData)
} // namespace tav
