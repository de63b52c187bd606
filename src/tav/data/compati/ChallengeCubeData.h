// An owned challenge cube: its kind, its own key, the stamina still to spend before it opens
// (0 or less: it opens) and when it was obtained.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_CHALLENGECUBEDATA_FIELDS(F) \
    F(I32, id)                          \
    F(I32, uniqueKey)                   \
    F(I32, restRequiredStamina)         \
    F(F64, acquiredTime)

struct ChallengeCubeData {
    TAV_RECORD(ChallengeCubeData, 83, TAV_CHALLENGECUBEDATA_FIELDS)
};

} // namespace tav
