/*
 * Answers what a league pays for a rank and which reward comes next. Rank prizes take two steps:
 * the rankPrize step table maps a rank to a prize id, and the league's prize list maps that id to
 * an item. The next-reward queries instead scan reward lists through nextThreshold.
 */
#include "tav/data/GameSettingInternal.h"

namespace tav {

using namespace gamesetting_internal;

// ---- ranked-match leagues ----

std::vector<int32_t> GameSetting::getMatchPrizeRanks(int32_t leagueId)
{
    const auto league = getLeague(leagueId);
    std::vector<int32_t> ranks;
    if (league->rankPrize)
        for (const auto& step : *league->rankPrize)
            ranks.push_back(step.key);
    return ranks;
}

// With steps 1 to prize 7 and 4 to prize 8, rank 3 still falls under the first step and gets prize
// 7. A rank before the first step looks up prize id 0.
std::shared_ptr<ItemParam> GameSetting::getMatchPrize(int32_t leagueId, int32_t rank)
{
    const auto league = getLeague(leagueId);
    return getMatchPrizeItem(leagueId, ZoNumber::roundedInt(getStepDataValue(league->rankPrize, rank)));
}

std::shared_ptr<ItemParam> GameSetting::getMatchPrizeItem(int32_t leagueId, int32_t prizeId)
{
    const auto league = getLeague(leagueId);
    if (league->prize)
        for (const auto& prize : *league->prize)
            if (prize && prize->id == prizeId)
                return prize->item;
    return nullptr;
}

// Gives the rank at which the band holding this rank begins; -1 means the league has no rank
// prizes, while 0 means the rank lies before the first band.
int32_t GameSetting::getMatchRankKey(int32_t leagueId, int32_t rank)
{
    const auto league = getLeague(leagueId);
    return league->rankPrize ? getStepDataKey(league->rankPrize, rank) : -1;
}

int32_t GameSetting::getNextMatchRewardWins(int32_t leagueId, int32_t best)
{
    return nextThreshold(getLeague(leagueId)->winsReward, best, 10000);
}

// Point rewards use the same entry type as win rewards, so their point thresholds sit in the wins
// field that nextThreshold reads.
int32_t GameSetting::getNextMatchRewardPoint(int32_t leagueId, int32_t best)
{
    return nextThreshold(getLeague(leagueId)->pointReward, best, 100000);
}

} // namespace tav
