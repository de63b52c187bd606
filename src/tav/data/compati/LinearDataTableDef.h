// A point of a piecewise-linear table of the settings: the value at a position on the table's axis.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_LINEARDATATABLEDEF_FIELDS(F) \
    F(I32, key)                          \
    F(F32, value)

struct LinearDataTableDef {
    TAV_RECORD(LinearDataTableDef, 34, TAV_LINEARDATATABLEDEF_FIELDS)
};

} // namespace tav
