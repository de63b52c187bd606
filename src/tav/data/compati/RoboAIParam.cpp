/*
 * Picks the next skill from flat (key, index) pairs; a list that is present shuts out the later
 * rules, even when no pair matches.
 */
#include "tav/data/compati/RoboAIParam.h"

#include "tav/data/compati/RecordCodec.h"

namespace tav {

TAV_RECORD_CODEC(RoboAIParam)

int32_t RoboAIParam::nextSkillIndex(int32_t current, int32_t skillCount, double hp, double maxHp,
                                    int32_t wavesEntered) const
{
    if (hpRateSkillIndices) {
        // A robo without hit points to speak of counts as at 0 %.
        const int32_t percent = maxHp > 0 ? zokr::ZoNumber::toInt32(100 * hp / maxHp) : 0;
        const std::vector<int32_t>& pairs = *hpRateSkillIndices;
        // The first threshold above the percentage wins, so thresholds must ascend: {30, 2, 60, 1}
        // at 45 % gives index 1.
        for (size_t i = 0; i + 1 < pairs.size(); i += 2)
            if (pairs[i] > percent)
                return pairs[i + 1];
        return current;
    }
    if (waveSkillIndices) {
        const std::vector<int32_t>& pairs = *waveSkillIndices;
        for (size_t i = 0; i + 1 < pairs.size(); i += 2)
            if (pairs[i] == wavesEntered)
                return pairs[i + 1];
        return current;
    }
    // The count check prevents a modulo by zero.
    if (rotationSkills && skillCount > 0)
        return (current + 1) % skillCount;
    return current;
}

} // namespace tav
