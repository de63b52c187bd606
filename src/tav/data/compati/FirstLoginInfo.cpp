/*
 * Expands the record codec macro for FirstLoginInfo, declared with tag 53.
 */
#include "tav/data/compati/FirstLoginInfo.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(FirstLoginInfo)
} // namespace tav
