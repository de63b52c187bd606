/*
 * Supplies the record codec for UserProfileData, whose fields the header lists.
 */
#include "tav/data/compati/UserProfileData.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(UserProfileData)
} // namespace tav
