// Mission progress as the server sends it; nothing in the client reads it.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_USERMISSIONDATA_FIELDS(F) \
    F(Bytes, normalMissionProgress)

struct UserMissionData {
    TAV_RECORD(UserMissionData, 70, TAV_USERMISSIONDATA_FIELDS)
};

} // namespace tav
