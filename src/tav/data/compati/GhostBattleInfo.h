// The match-battle lobby: the player's league, points, rough place and streak, the league's top
// rows and the latest rival.
#pragma once

#include "tav/data/compati/RankingRecord.h"
#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_GHOSTBATTLEINFO_FIELDS(F)     \
    F(I32, myLeagueId)                    \
    F(I32, myPoint)                       \
    F(I32, myRoughPlace)                  \
    F(I32, seriesVictories)               \
    F(RecList<RankingRecord>, topRecords) \
    F(Rec<RankingRecord>, rivalRecord)

struct GhostBattleInfo {
    TAV_RECORD(GhostBattleInfo, 68, TAV_GHOSTBATTLEINFO_FIELDS)
};

} // namespace tav
