// One enemy robo placed on the enemy grid by a wave (or as a raid boss): its cell, robo, combines,
// levels, drop, starting skill, carried energy and entry line.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_CAMPAIGNENEMYPARAM_FIELDS(F) \
    F(I32, ix)                           \
    F(I32, iy)                           \
    F(I32, roboId)                       \
    F(I32, numCombines)                  \
    F(I32, hpLv)                         \
    F(I32, atkLv)                        \
    F(I32, rewardId)                     \
    F(Ints, skillIndices)                \
    F(I32, supplyEnergy)                 \
    F(Text, introSpeech)

struct CampaignEnemyParam {
    TAV_RECORD(CampaignEnemyParam, 21, TAV_CAMPAIGNENEMYPARAM_FIELDS)

    // The starting skill index: the one element of a one-element list, else 0.
    int32_t startSkillIndex() const { return skillIndices && skillIndices->size() == 1 ? skillIndices->front() : 0; }
    bool dropsItem() const { return rewardId > 0; }
};

} // namespace tav
