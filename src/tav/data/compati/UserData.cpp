/*
 * Supplies the record codec for UserData, whose fields the header lists.
 */
#include "tav/data/compati/UserData.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(UserData)
} // namespace tav
