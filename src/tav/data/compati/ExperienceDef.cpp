/*
 * Expands the record codec macro for ExperienceDef, declared with tag 24.
 */
#include "tav/data/compati/ExperienceDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(ExperienceDef)
} // namespace tav
