/*
 * Expands the record codec for ChallengeCubeDef and computes its gauge fraction.
 */
#include "tav/data/compati/ChallengeCubeDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {

TAV_RECORD_CODEC(ChallengeCubeDef)

double ChallengeCubeDef::gaugeFill(int32_t rest) const
{
    if (requiredStamina <= 0)
        return 1;
    // The cast keeps the division fractional: 200 required with 50 left gives 0.75, not 0.
    return (double(requiredStamina) - rest) / requiredStamina;
}

} // namespace tav
