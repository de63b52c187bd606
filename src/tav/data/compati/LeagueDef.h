// One match-battle league: prize ids by place band, the prizes, the win-streak and league-point
// rewards, and its look.
#pragma once

#include "tav/data/compati/LeagueWinsRewardDef.h"
#include "tav/data/compati/MatchBattlePrizeDef.h"
#include "tav/data/compati/Record.h"
#include "tav/data/compati/StepDataTableDef.h"

namespace tav {

#define TAV_LEAGUEDEF_FIELDS(F)                         \
    F(Text, name)                                       \
    F(I32, rankMin)                                     \
    F(I32, rankMax)                                     \
    F(PlainList<StepDataTableDef>, rankPrize)           \
    F(RecList<MatchBattlePrizeDef>, prize)              \
    F(RecList<LeagueWinsRewardDef>, winsReward)         \
    F(RecList<LeagueWinsRewardDef>, pointReward)        \
    F(I32, type)                                        \
    F(I32, limitLevel)

struct LeagueDef {
    TAV_RECORD(LeagueDef, 46, TAV_LEAGUEDEF_FIELDS)
};

} // namespace tav
