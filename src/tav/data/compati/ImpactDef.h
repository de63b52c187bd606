// A record the format defines and that no table or field of the client holds; decoded wherever
// its tag stands.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_IMPACTDEF_FIELDS(F) \
    F(I32, id)                  \
    F(I32, delay)               \
    F(Ints, frames)             \
    F(I32, frameSpeed)

struct ImpactDef {
    TAV_RECORD(ImpactDef, 17, TAV_IMPACTDEF_FIELDS)
};

} // namespace tav
