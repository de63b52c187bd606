// The contents of an opened challenge cube: the items with their applied values and the owned
// robos before and after evolution.
#pragma once

#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/Record.h"
#include "tav/data/compati/RoboData.h"

namespace tav {

#define TAV_CHALLENGECUBEUNLOCKREWARDDATA_FIELDS(F) \
    F(RecList<ItemParam>, items)                    \
    F(AnyList, param)                               \
    F(RecList<RoboData>, oldRobo)                   \
    F(RecList<RoboData>, newRobo)                   \
    F(AnyList, evolutionRobo)                       \
    F(Bool, existsSendMailItem)

struct ChallengeCubeUnlockRewardData {
    TAV_RECORD(ChallengeCubeUnlockRewardData, 85, TAV_CHALLENGECUBEUNLOCKREWARDDATA_FIELDS)
};

} // namespace tav
