/*
 * Supplies the codec of LoginPresentDef, which nests one record per day.
 */
#include "tav/data/compati/LoginPresentDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(LoginPresentDef)
} // namespace tav
