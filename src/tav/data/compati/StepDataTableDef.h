// A step of a step table of the settings: the value from `key` on.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_STEPDATATABLEDEF_FIELDS(F) \
    F(I32, key)                        \
    F(F32, value)

struct StepDataTableDef {
    TAV_RECORD(StepDataTableDef, 35, TAV_STEPDATATABLEDEF_FIELDS)
};

} // namespace tav
