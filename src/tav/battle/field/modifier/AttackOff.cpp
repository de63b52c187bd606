/*
 * Answers for its own id only when the two flags share a bit.
 */
#include "tav/battle/field/modifier/AttackOff.h"

#include "tav/data/compati/AbilityDef.h"

namespace tav {

bool AttackOff::modifier(int32_t id, int32_t flag) const
{
    return getID() == id && (ability->flag & flag) != 0;
}

} // namespace tav
