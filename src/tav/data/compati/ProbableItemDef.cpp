/*
 * Builds the codec of ProbableItemDef: a nested item, then an integer.
 */
#include "tav/data/compati/ProbableItemDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(ProbableItemDef)
} // namespace tav
