// The player's stamina: the value now, where natural recharge stops (items may go beyond it)
// and the milliseconds to the next point, negative while no recharge runs.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_STAMINADATA_FIELDS(F) \
    F(I16, currentValue)          \
    F(I16, maxChargeableValue)    \
    F(I32, nextChargeTimeRest)

struct StaminaData {
    TAV_RECORD(StaminaData, 56, TAV_STAMINADATA_FIELDS)

    static constexpr int32_t STAMINA_MAX = 9999;
};

} // namespace tav
