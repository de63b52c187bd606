#include "tav/battle/field/modifier/DamageOnTime.h"

#include "tav/battle/BattleArranger.h"
#include "tav/battle/field/BattleClock.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/AbilityDef.h"
#include "tav/data/compati/RuleDef.h"

#include "zokr/util/ZoNumber.h"

namespace tav {

int32_t DamageOnTime::getCompareValue() const
{
    return zokr::ZoNumber::toInt32(double(ability->val) * 1000 / ability->interval);
}

bool DamageOnTime::manage(int32_t, int32_t)
{
    tickWhenDue();
    return false;
}

bool DamageOnTime::update()
{
    if (!GameSetting::hasRuleFlag(RuleDef::RULEFLAG_MODIFIER_AFFECT_POLES))
        tickWhenDue();
    return StatusModifier::update();
}

void DamageOnTime::tickWhenDue()
{
    const uint32_t t = now();
    if (ticked_ && BattleClock::isBefore(t, nexttime_))
        return;
    ticked_ = true;
    nexttime_ = t + uint32_t(ability->interval);
    if (robo.arranger)
        robo.arranger->damageRoboForSeq(robo.seqNo, ability->val, isFraction(), ability->type);
}

} // namespace tav
