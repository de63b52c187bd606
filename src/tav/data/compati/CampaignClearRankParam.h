// One clear rank of a campaign: the clear time that reaches it and its reward and drop bonuses.
#pragma once

#include "tav/data/compati/Record.h"

#include <string>

namespace tav {

#define TAV_CAMPAIGNCLEARRANKPARAM_FIELDS(F) \
    F(I32, id)                               \
    F(I32, timelimit)                        \
    F(I16, rewardBonus)                      \
    F(I16, dropBonus)

struct CampaignClearRankParam {
    TAV_RECORD(CampaignClearRankParam, 72, TAV_CAMPAIGNCLEARRANKPARAM_FIELDS)

    static constexpr int32_t RANK_A = 0;
    static constexpr int32_t RANK_B = 1;
    static constexpr int32_t RANK_C = 2;

    // "A", "B" or "C"; "" for another id.
    std::string label() const;
    // A limit of 0 or less: the rank of every clear time that no limited rank takes.
    bool hasTimeLimit() const { return timelimit > 0; }
};

} // namespace tav
