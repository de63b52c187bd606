// One day of the login present calendar: the presents of the day.
#pragma once

#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_LOGINPRESENTITEMDEF_FIELDS(F) \
    F(I32, id)                            \
    F(RecList<ItemParam>, presents)

struct LoginPresentItemDef {
    TAV_RECORD(LoginPresentItemDef, 27, TAV_LOGINPRESENTITEMDEF_FIELDS)
};

} // namespace tav
