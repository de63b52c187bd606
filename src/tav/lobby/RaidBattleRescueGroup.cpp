/*
 * Builds one tickable row per candidate and reads the ticks back from the rows themselves, so the
 * count and the uid list come from the same source.
 */
#include "tav/lobby/RaidBattleRescueGroup.h"

#include "tav/data/compati/UserProfileData.h"

#include <algorithm>

namespace tav {

RaidBattleRescueGroup::RaidBattleRescueGroup(int w, int h, Profiles& list, std::function<void()> callback)
    : PlayerRowGroup(w, h)
{
    // Nulls go first, since the sort reads lastPlayTime through each pointer.
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    // The sort is stable, so players with equal times keep the caller's order: times 5, 9, 5 give
    // 9, then the two 5s as they came.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->lastPlayTime > b->lastPlayTime; });
    for (const auto& profile : list)
        rows_.push_back(std::make_shared<FriendListItem>(ROW_WIDTH, FriendListItem::ITEM_HEIGHT, FriendListItem::TYPE_RAID_RESCUE,
                                                         profile, nullptr, true, 0, callback));
}

int RaidBattleRescueGroup::getCheckCount() const
{
    return int(std::count_if(rows_.begin(), rows_.end(), [](const auto& row) { return row->isChecked(); }));
}

std::vector<int32_t> RaidBattleRescueGroup::getCheckUser() const
{
    std::vector<int32_t> ids;
    for (const auto& row : rows_)
        if (row->isChecked())
            ids.push_back(row->getUserProfileData()->encodedUid);
    return ids;
}

} // namespace tav
