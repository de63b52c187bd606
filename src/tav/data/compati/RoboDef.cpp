/*
 * Derives level caps, the displayed skill and card counts from robo definitions, with fallbacks
 * for absent lists.
 */
#include "tav/data/compati/RoboDef.h"

#include "tav/data/compati/RecordCodec.h"

#include <algorithm>

namespace tav {

TAV_RECORD_CODEC(RoboDef)

int32_t RoboDef::levelCap(int32_t rarity, int32_t grade)
{
    // The clamp keeps the index inside the five entries.
    const int32_t cap = MAXLEVELS[size_t(std::clamp(rarity, RARE_0, RARITY_MAX))];
    if (grade >= MAX_EVOLUTION_LIMIT)
        return cap;
    // Rarity 2 at grade 1 gives 60 - 3 * 5 = 45.
    return cap - (MAX_EVOLUTION_LIMIT - grade) * LEVELCAP_INCREASE_BY_EVOLUTION;
}

int32_t RoboDef::shownSkillId() const
{
    if (dummySkill != 0)
        return dummySkill;
    return skills && !skills->empty() ? skills->front() : 0;
}

int32_t RoboDef::appearNumAt(int32_t grade) const
{
    if (!appearNum || grade < 0 || size_t(grade) >= appearNum->size())
        return 0;
    return (*appearNum)[size_t(grade)];
}

} // namespace tav
