// The rule by which a robo changes its skill after each use: by its HP, by the wave, or in turn.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_ROBOAIPARAM_FIELDS(F)   \
    F(Shorts, waveSkillIndices)     \
    F(Shorts, hpRateSkillIndices)   \
    F(Bool, rotationSkills)

struct RoboAIParam {
    TAV_RECORD(RoboAIParam, 13, TAV_ROBOAIPARAM_FIELDS)

    // The skill index a robo takes after using its skill; `current` when the rule keeps it. The
    // first rule that applies decides: HP pairs (HP threshold, index), then wave pairs (wave,
    // index; `wavesEntered` is 0 outside campaign battles), then rotation over `skillCount` skills.
    int32_t nextSkillIndex(int32_t current, int32_t skillCount, double hp, double maxHp, int32_t wavesEntered) const;
};

} // namespace tav
