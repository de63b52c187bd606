// A cube unlocking device: its number, the key of the cube set in it (0 or less: empty) and the
// openings left (-1 unlimited).
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_CHALLENGECUBEUNLOCKINGDEVICEDATA_FIELDS(F) \
    F(I32, id)                                         \
    F(I32, cubeKey)                                    \
    F(I32, restUsableNum)

struct ChallengeCubeUnlockingDeviceData {
    TAV_RECORD(ChallengeCubeUnlockingDeviceData, 84, TAV_CHALLENGECUBEUNLOCKINGDEVICEDATA_FIELDS)
};

} // namespace tav
