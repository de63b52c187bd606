/*
 * A flag of 0 answers any question about its id; other flags must share a bit.
 */
#include "tav/battle/field/modifier/DamageUp.h"

#include "tav/data/compati/AbilityDef.h"

namespace tav {

bool DamageUp::modifier(int32_t id, int32_t flag) const
{
    return getID() == id && (ability->flag == 0 || (ability->flag & flag) != 0);
}

} // namespace tav
