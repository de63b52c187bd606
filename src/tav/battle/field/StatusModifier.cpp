/*
 * Turns an ability into a timed effect on a robo and holds the plain answers that the kinds
 * override. create picks the kind from the ability's id and builds it in the pool; the constructor
 * then fixes the end time from the robo's battle clock. Afterwards update compares that end time
 * with the clock, while modifier and manage match the id they are asked about against the one kept
 * at construction.
 */
#include "tav/battle/field/StatusModifier.h"

#include "tav/battle/field/BattleClock.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/StatusModifierPool.h"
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

namespace {

// In the pool's blocks, not on the heap: abilities come and go all through a battle.
template <class Kind> std::shared_ptr<StatusModifier> make(RoboModel& robo, std::shared_ptr<const AbilityDef> ability)
{
    // One allocation holds the modifier and its shared count, so each modifier takes a single
    // block. The count remembers Kind, which lets the block go back with the right size even
    // through a pointer to the base.
    return std::allocate_shared<Kind>(StatusModifierAllocator<Kind>(), robo, std::move(ability));
}

} // namespace

// The ability must not be null. The parameter is already moved from when id_ and compareValue_ are
// set, so they read the member, which is declared before them.
StatusModifier::StatusModifier(RoboModel& robo, std::shared_ptr<const AbilityDef> ability)
    : robo(robo)
    , ability(std::move(ability))
    , id_(this->ability->id)
    , compareValue_(this->ability->val)
{
    // A clock at 5000 and a time of 3000 give an end at 8000.
    endtime = now() + uint32_t(this->ability->time);
}

std::shared_ptr<StatusModifier> StatusModifier::create(RoboModel& robo, std::shared_ptr<const AbilityDef> ability)
{
    // Null also comes back for an id without a kind, so the result needs a check before use.
    if (!ability)
        return nullptr;
    switch (ability->id) {
    case SkillDef::ABILITY_POWERUP:
        return make<PowerUp>(robo, std::move(ability));
    case SkillDef::ABILITY_DAMAGEUP:
        return make<DamageUp>(robo, std::move(ability));
    case SkillDef::ABILITY_DAMAGE_ON_TIME:
        return make<DamageOnTime>(robo, std::move(ability));
    case SkillDef::ABILITY_COVER:
        return make<Cover>(robo, std::move(ability));
    case SkillDef::ABILITY_ATTACKOFF:
        return make<AttackOff>(robo, std::move(ability));
    case SkillDef::ABILITY_DEATH:
        return make<Death>(robo, std::move(ability));
    case SkillDef::ABILITY_ATTACK_SPEED:
        return make<AttackSpeed>(robo, std::move(ability));
    case SkillDef::ABILITY_AVOID:
        return make<Avoid>(robo, std::move(ability));
    case SkillDef::ABILITY_ANNUL:
        return make<Annul>(robo, std::move(ability));
    case SkillDef::ABILITY_DAMAGE_ON_TIME_FRACTION:
        return make<DamageOnTimeFraction>(robo, std::move(ability));
    default:
        return nullptr;
    }
}

uint32_t StatusModifier::now() const
{
    // A robo without a clock stays at time 0.
    return robo.clock ? robo.clock->now : 0;
}

int32_t StatusModifier::getID() const
{
    return id_;
}

int32_t StatusModifier::getValue() const
{
    return ability->val;
}

int32_t StatusModifier::getCompareValue() const
{
    // Can differ from getValue: damage of 50 every 500 ms adds up as 50 but compares as 100.
    return compareValue_;
}

int32_t StatusModifier::getEfxID() const
{
    return ability->efxId;
}

bool StatusModifier::modifier(int32_t id, int32_t) const
{
    // The flag plays no part here; kinds that filter by it override this.
    return id_ == id;
}

bool StatusModifier::manage(int32_t id, int32_t)
{
    return id_ == id;
}

bool StatusModifier::update()
{
    return BattleClock::isBefore(now(), endtime);
}

} // namespace tav
