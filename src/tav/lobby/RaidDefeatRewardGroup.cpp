/*
 * Turns the reward entries into rows, leaving out null ones and those above the maximum level, and
 * works out the starting scroll offset before the rows exist.
 */
#include "tav/lobby/RaidDefeatRewardGroup.h"

namespace tav {

RaidDefeatRewardGroup::RaidDefeatRewardGroup(int w, int h, const Rewards& list, int32_t level, int32_t maxLevel, bool acquired,
                                             bool disableAcquiredCheck)
    : RaidPrizeList(w, h, focusOffset(list, level, maxLevel))
{
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i] || list[i]->level > maxLevel)
            continue;
        rows_.push_back(std::make_shared<RaidDefeatRewardItem>(RaidDefeatRewardItem::WIDTH, RaidDefeatRewardItem::HEIGHT, list[i],
                                                               level, acquired, disableAcquiredCheck));
        // The row is kept under its index in the full list, the same index focusOffset counts
        // with, so skipped entries don't shift the scroll target.
        keepRow(rows_.back(), i);
    }
}

std::optional<int> RaidDefeatRewardGroup::focusOffset(const Rewards& list, int32_t level, int32_t maxLevel)
{
    // The last match wins, so the entries are expected in rising level order. Levels 1, 5, 10 at
    // current level 7 give index 1, hence -145; with no match the result stays empty.
    std::optional<int> offset;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->level <= maxLevel && list[i]->level <= level)
            offset = -ROW_PITCH * int(i);
    return offset;
}

void RaidDefeatRewardGroup::setup()
{
    for (const auto& row : rows_)
        row->setup();
    placeRows();
}

} // namespace tav
