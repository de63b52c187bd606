/*
 * Supplies the codec of LoginPresentItemDef, which nests a list of ItemParam.
 */
#include "tav/data/compati/LoginPresentItemDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(LoginPresentItemDef)
} // namespace tav
