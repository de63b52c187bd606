// The player's standing in one ranking of a raid event, with the top rows.
#pragma once

#include "tav/data/compati/RankingRecord.h"
#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_RAIDRANKINGDATA_FIELDS(F)     \
    F(I32, period)                        \
    F(I32, battleId)                      \
    F(I8, rankingId)                      \
    F(I32, point)                         \
    F(I32, place)                         \
    F(RecList<RankingRecord>, topRecords)

struct RaidRankingData {
    TAV_RECORD(RaidRankingData, 86, TAV_RAIDRANKINGDATA_FIELDS)
};

} // namespace tav
