// The growth curves of one robo experience type: attack, hit-point and combine-cost factors by
// level, and the experience each level needs.
#pragma once

#include "tav/data/compati/LinearDataTableDef.h"
#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_EXPERIENCEDEF_FIELDS(F)            \
    F(I32, id)                                 \
    F(PlainList<LinearDataTableDef>, atkrate)  \
    F(PlainList<LinearDataTableDef>, hprate)   \
    F(PlainList<LinearDataTableDef>, expense)  \
    F(Ints, experience)

struct ExperienceDef {
    TAV_RECORD(ExperienceDef, 24, TAV_EXPERIENCEDEF_FIELDS)
};

} // namespace tav
