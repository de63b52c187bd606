// The login present calendar: its message and one entry per day (index 0 is day 1).
#pragma once

#include "tav/data/compati/LoginPresentItemDef.h"
#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_LOGINPRESENTDEF_FIELDS(F)               \
    F(I32, id)                                      \
    F(Text, message)                                \
    F(RecList<LoginPresentItemDef>, loginpresent)

struct LoginPresentDef {
    TAV_RECORD(LoginPresentDef, 26, TAV_LOGINPRESENTDEF_FIELDS)
};

} // namespace tav
