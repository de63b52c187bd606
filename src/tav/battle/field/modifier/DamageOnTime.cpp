/*
 * Ticks damage or healing once per interval: from update when the poles rule is off, otherwise
 * only when manage is called.
 */
#include "tav/battle/field/modifier/DamageOnTime.h"

#include "tav/battle/BattleArranger.h"
#include "tav/battle/field/BattleClock.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/AbilityDef.h"
#include "tav/data/compati/RuleDef.h"

#include "zokr/util/ZoNumber.h"

namespace tav {

DamageOnTime::DamageOnTime(RoboModel& robo, std::shared_ptr<const AbilityDef> ability)
    : StatusModifier(robo, std::move(ability))
{
    // An amount of 50 every 500 ms gives 100 and so outranks 80 every 1000 ms.
    compareValue_ = zokr::ZoNumber::toInt32(double(this->ability->val) * 1000 / this->ability->interval);
}

bool DamageOnTime::manage(int32_t, int32_t)
{
    tickWhenDue();
    return false;
}

bool DamageOnTime::update()
{
    if (!robo.polesRule())
        tickWhenDue();
    return StatusModifier::update();
}

void DamageOnTime::tickWhenDue()
{
    const uint32_t t = now();
    if (ticked_ && BattleClock::isBefore(t, nexttime_))
        return;
    ticked_ = true;
    // Counted from this call, not from the time it was due: a tick due at 1000 but run at 1016
    // with an interval of 500 is next due at 1516.
    nexttime_ = t + uint32_t(ability->interval);
    if (robo.arranger)
        robo.arranger->damageRoboForSeq(robo.seqNo, ability->val, isFraction(), ability->type);
}

} // namespace tav
