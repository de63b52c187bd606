/*
 * Expands the record codec macro for DictDef, declared with tag 11.
 */
#include "tav/data/compati/DictDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(DictDef)
} // namespace tav
