/*
 * Supplies the codec of LoginPresentRewardData, the present together with its applied values.
 */
#include "tav/data/compati/LoginPresentRewardData.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {
TAV_RECORD_CODEC(LoginPresentRewardData)
} // namespace tav
