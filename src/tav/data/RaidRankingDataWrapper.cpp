/*
 * Joins raid events with the player's ranking data and drops events left without any. For each
 * match the player's own row is first refreshed inside the shared ranking object, then the ranking
 * is attached to the event's wrapper. The event's rankingParam links both sides: the first number
 * of an entry is the ranking id, the second the id of its prize table.
 */
#include "tav/data/RaidRankingDataWrapper.h"

#include "tav/data/GameSetting.h"
#include "tav/data/RankingRows.h"
#include "tav/data/UserDataWrapper.h"

#include <algorithm>

namespace tav {

namespace {

// An event without rankingParam names no ranking, and empty entries are passed over.
bool namesRanking(const RaidBattleData& event, int32_t rankingId)
{
    return event.rankingParam &&
           std::any_of(event.rankingParam->begin(), event.rankingParam->end(),
                       [rankingId](const std::vector<int32_t>& entry) { return !entry.empty() && entry[0] == rankingId; });
}

} // namespace

RaidRankingDataWrapper::Wrappers RaidRankingDataWrapper::getRaidRankingDataWrapperList(
    const std::vector<std::shared_ptr<RaidBattleData>>& events,
    const std::optional<std::vector<std::shared_ptr<RaidRankingData>>>& rankings)
{
    Wrappers kept;
    for (const auto& event : events) {
        if (!event)
            continue;
        auto wrapper = std::make_shared<RaidRankingDataWrapper>(event);
        // A ranking must carry the event's id and also be named in its rankingParam; a match on
        // battleId alone is not enough.
        if (rankings && event->rankingParam)
            for (const auto& ranking : *rankings)
                if (ranking && ranking->battleId == event->id && namesRanking(*event, ranking->rankingId)) {
                    placeOwnRow(*ranking);
                    wrapper->setRaidRankingData(ranking);
                }
        if (wrapper->existsRaidRankingData())
            kept.push_back(std::move(wrapper));
    }
    return kept;
}

// Changes the ranking in place. The old own row goes first, so repeated calls do not pile up rows,
// and a player without a place (0 or less) ends with none. Without player data the list is left
// untouched.
void RaidRankingDataWrapper::placeOwnRow(RaidRankingData& ranking)
{
    const auto& player = UserDataWrapper::data;
    if (!player)
        return;
    if (!ranking.topRecords)
        ranking.topRecords.emplace();
    auto& rows = *ranking.topRecords;
    RankingRows::removeOwn(rows, player->uid);
    if (ranking.place <= 0)
        return;
    auto own = std::make_shared<RankingRecord>();
    own->uid = player->uid;
    own->point = ranking.point;
    own->playerName = player->playerName;
    own->param = UserDataWrapper::wrapper.getRankingRecordParam(UserData::DECK_INDEX_RAID);
    // Without settings the limit is 0, so no list counts as short. The clamp below matters because
    // a negative number cast to size_t would become huge and make every list short.
    const int32_t shown = GameSetting::def && GameSetting::def->rule ? GameSetting::def->rule->raidRankingDisplayTopRecordNum : 0;
    RankingRows::placeOwn(rows, std::move(own), size_t(std::max(0, shown)));
}

std::shared_ptr<RaidRankingData> RaidRankingDataWrapper::getRaidRankingData(int32_t rankingId) const
{
    for (const auto& ranking : raidRankingDataList_)
        if (ranking && ranking->rankingId == rankingId)
            return ranking;
    return nullptr;
}

// Counts the rankings the event names, not those attached to this wrapper.
int32_t RaidRankingDataWrapper::rankingCount() const
{
    return raidBattleData_->rankingParam ? int32_t(raidBattleData_->rankingParam->size()) : 0;
}

std::shared_ptr<RankPrizeDefWrapper> RaidRankingDataWrapper::getRankPrizeDefWrapper(int32_t rankingId) const
{
    if (!raidBattleData_->rankingParam)
        return nullptr;
    for (const auto& entry : *raidBattleData_->rankingParam) {
        if (entry.size() < 2 || entry[0] != rankingId)
            continue;
        // The first entry with this ranking id decides: if its prize table is not found the result
        // is null, and later entries are not tried.
        const auto prize = GameSetting::getRankPrizeDef(entry[1]);
        return prize ? std::make_shared<RankPrizeDefWrapper>(prize) : nullptr;
    }
    return nullptr;
}

} // namespace tav
