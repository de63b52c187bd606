/*
 * Expands the record codec macro for ClearedNumRewardDef, declared with tag 36.
 */
#include "tav/data/compati/ClearedNumRewardDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(ClearedNumRewardDef)
} // namespace tav
