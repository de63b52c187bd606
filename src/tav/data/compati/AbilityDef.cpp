/*
 * Decides when an ability applies, which one of a group is drawn and what it affects. A draw takes
 * two steps: drawRange gives the upper limit for a random number from 1 up, and chooseInGroup
 * turns that number into an ability or null.
 */
#include "tav/data/compati/AbilityDef.h"

#include "tav/data/compati/RecordCodec.h"
#include "tav/data/compati/SkillDef.h"

#include <algorithm>

namespace tav {

TAV_RECORD_CODEC(AbilityDef)

bool AbilityDef::appliesInPhase(int32_t movePhase) const
{
    if (target == 0)
        return true;
    // A negative phase fits every move phase.
    return phase < 0 || phase == movePhase;
}

int32_t AbilityDef::drawRange(const std::vector<std::shared_ptr<AbilityDef>>& group)
{
    int64_t sum = 0;
    for (const auto& ability : group)
        if (ability)
            sum += ability->rate;
    if (sum <= 0)
        return 0;
    // The floor of 100 leaves room for drawing nothing: rates 20 and 30 give 100, so in
    // chooseInGroup 1 to 20 take the first, 21 to 50 the second and 51 to 100 none.
    return int32_t(std::clamp<int64_t>(sum, 100, INT32_MAX));
}

std::shared_ptr<AbilityDef> AbilityDef::chooseInGroup(const std::vector<std::shared_ptr<AbilityDef>>& group,
                                                      int32_t draw)
{
    int64_t running = 0;
    for (const auto& ability : group) {
        if (!ability)
            continue;
        running += ability->rate;
        if (running >= draw)
            return ability;
    }
    return nullptr;
}

bool AbilityDef::concernsShots() const
{
    // Without the attack flag these two kinds are not limited to one form of attack, so they count
    // for shots and for skills alike.
    if ((id == SkillDef::ABILITY_DAMAGEUP || id == SkillDef::ABILITY_ANNUL) && (flag & SkillDef::FLAG_ATTACK) == 0)
        return true;
    return (flag & SkillDef::FLAG_SHOOT) != 0;
}

bool AbilityDef::concernsSkills() const
{
    if ((id == SkillDef::ABILITY_DAMAGEUP || id == SkillDef::ABILITY_ANNUL) && (flag & SkillDef::FLAG_ATTACK) == 0)
        return true;
    return (flag & SkillDef::FLAG_SKILL) != 0;
}

int32_t AbilityDef::fractionDamage(int32_t maxHp) const
{
    // val counts ten-thousandths: 5000 HP at 250 lose 125. Working in double avoids integer
    // overflow in the product, and the result is at least 1.
    return std::max(1, zokr::ZoNumber::toInt32(double(maxHp) * val / 10000));
}

bool AbilityDef::showsCountdown() const
{
    return (func & SkillDef::FUNCTION_COUNT_TIME) != 0;
}

} // namespace tav
