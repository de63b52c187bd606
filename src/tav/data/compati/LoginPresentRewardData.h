// Today's login present: the day in the calendar, the items with their applied values, and
// whether they went to the present box.
#pragma once

#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_LOGINPRESENTREWARDDATA_FIELDS(F) \
    F(I32, index)                            \
    F(RecList<ItemParam>, items)             \
    F(AnyList, param)                        \
    F(Bool, sentMail)

struct LoginPresentRewardData {
    TAV_RECORD(LoginPresentRewardData, 62, TAV_LOGINPRESENTREWARDDATA_FIELDS)
};

} // namespace tav
