/*
 * Builds the record's codec and computes how much of the attack one shot carries.
 */
#include "tav/data/compati/WeaponDef.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {

TAV_RECORD_CODEC(WeaponDef)

double WeaponDef::shotAttackFactor() const
{
    if (repeat == 0)
        return 0;
    // The double casts avoid integer division and overflow: reload 500, ready 100, interval 200
    // and repeat 2 give 1000 / 2000 = 0.5.
    return (double(reload) + ready + double(interval) * repeat) / (double(repeat) * 1000);
}

} // namespace tav
