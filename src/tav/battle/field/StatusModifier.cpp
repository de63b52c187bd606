#include "tav/battle/field/StatusModifier.h"

#include "tav/battle/field/BattleClock.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/modifier/Annul.h"
#include "tav/battle/field/modifier/AttackOff.h"
#include "tav/battle/field/modifier/AttackSpeed.h"
#include "tav/battle/field/modifier/Avoid.h"
#include "tav/battle/field/modifier/Cover.h"
#include "tav/battle/field/modifier/DamageOnTime.h"
#include "tav/battle/field/modifier/DamageOnTimeFraction.h"
#include "tav/battle/field/modifier/DamageUp.h"
#include "tav/battle/field/modifier/Death.h"
#include "tav/battle/field/modifier/PowerUp.h"
#include "tav/data/compati/AbilityDef.h"
#include "tav/data/compati/SkillDef.h"

namespace tav {

StatusModifier::StatusModifier(RoboModel& robo, std::shared_ptr<const AbilityDef> ability)
    : robo(robo)
    , ability(std::move(ability))
{
    endtime = now() + uint32_t(this->ability->time);
}

std::shared_ptr<StatusModifier> StatusModifier::create(RoboModel& robo, std::shared_ptr<const AbilityDef> ability)
{
    if (!ability)
        return nullptr;
    switch (ability->id) {
    case SkillDef::ABILITY_POWERUP:
        return std::make_shared<PowerUp>(robo, std::move(ability));
    case SkillDef::ABILITY_DAMAGEUP:
        return std::make_shared<DamageUp>(robo, std::move(ability));
    case SkillDef::ABILITY_DAMAGE_ON_TIME:
        return std::make_shared<DamageOnTime>(robo, std::move(ability));
    case SkillDef::ABILITY_COVER:
        return std::make_shared<Cover>(robo, std::move(ability));
    case SkillDef::ABILITY_ATTACKOFF:
        return std::make_shared<AttackOff>(robo, std::move(ability));
    case SkillDef::ABILITY_DEATH:
        return std::make_shared<Death>(robo, std::move(ability));
    case SkillDef::ABILITY_ATTACK_SPEED:
        return std::make_shared<AttackSpeed>(robo, std::move(ability));
    case SkillDef::ABILITY_AVOID:
        return std::make_shared<Avoid>(robo, std::move(ability));
    case SkillDef::ABILITY_ANNUL:
        return std::make_shared<Annul>(robo, std::move(ability));
    case SkillDef::ABILITY_DAMAGE_ON_TIME_FRACTION:
        return std::make_shared<DamageOnTimeFraction>(robo, std::move(ability));
    default:
        return nullptr;
    }
}

uint32_t StatusModifier::now() const
{
    return robo.clock ? robo.clock->now : 0;
}

int32_t StatusModifier::getID() const
{
    return ability->id;
}

int32_t StatusModifier::getValue() const
{
    return ability->val;
}

int32_t StatusModifier::getCompareValue() const
{
    return ability->val;
}

int32_t StatusModifier::getEfxID() const
{
    return ability->efxId;
}

bool StatusModifier::modifier(int32_t id, int32_t) const
{
    return getID() == id;
}

bool StatusModifier::manage(int32_t id, int32_t)
{
    return getID() == id;
}

bool StatusModifier::update()
{
    return BattleClock::isBefore(now(), endtime);
}

} // namespace tav
