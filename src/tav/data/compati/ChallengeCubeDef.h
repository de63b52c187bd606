// A kind of challenge cube: its name, whether it is rare, and the stamina that opens it.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_CHALLENGECUBEDEF_FIELDS(F) \
    F(I32, id)                         \
    F(Text, name)                      \
    F(Bool, isRare)                    \
    F(I32, requiredStamina)

struct ChallengeCubeDef {
    TAV_RECORD(ChallengeCubeDef, 82, TAV_CHALLENGECUBEDEF_FIELDS)

    // How full an unlocking device's gauge is for a cube with `rest` stamina still to spend:
    // (requiredStamina − rest) / requiredStamina; full for a kind that needs none.
    double gaugeFill(int32_t rest) const;
};

} // namespace tav
