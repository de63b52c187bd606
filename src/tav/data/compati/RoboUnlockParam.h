// A record the format defines and that no table or field of the client holds; decoded wherever
// its tag stands.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_ROBOUNLOCKPARAM_FIELDS(F) \
    F(I32, price)                     \
    F(Bool, limitPlus)                \
    F(I32, skill)

struct RoboUnlockParam {
    TAV_RECORD(RoboUnlockParam, 14, TAV_ROBOUNLOCKPARAM_FIELDS)
};

} // namespace tav
