// The effect table of a player upgrade on the planets that name this extra upgrade.
#pragma once

#include "tav/data/compati/LinearDataTableDef.h"
#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_UPGRADEEXTRAITEMDEF_FIELDS(F)   \
    F(I32, id)                              \
    F(PlainList<LinearDataTableDef>, value)

struct UpgradeExtraItemDef {
    TAV_RECORD(UpgradeExtraItemDef, 73, TAV_UPGRADEEXTRAITEMDEF_FIELDS)
};

} // namespace tav
