// What the client tells the server about a new player once a name is chosen: the name, the
// device's time zone designation, the push token ("" for none) and the locale.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_FIRSTLOGININFO_FIELDS(F) \
    F(Text, name)                    \
    F(Text, timeZone)                \
    F(Text, pushToken)               \
    F(Text, locale)

struct FirstLoginInfo {
    TAV_RECORD(FirstLoginInfo, 53, TAV_FIRSTLOGININFO_FIELDS)
};

} // namespace tav
