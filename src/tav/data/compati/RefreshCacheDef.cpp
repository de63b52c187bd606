/*
 * Expands the shared record codec macro for RefreshCacheDef, outside its header.
 */
#include "tav/data/compati/RefreshCacheDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(RefreshCacheDef)
} // namespace tav
