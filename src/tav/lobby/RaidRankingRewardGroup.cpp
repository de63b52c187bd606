/*
 * Turns the brackets of a prize table into rows and works out which one the list scrolls to. The
 * offset is computed from the bracket list alone, since the base class needs it before any row
 * exists.
 */
#include "tav/lobby/RaidRankingRewardGroup.h"

namespace tav {

RaidRankingRewardGroup::RaidRankingRewardGroup(int w, int h, int32_t place, const Brackets& list)
    : RaidPrizeList(w, h, focusOffset(place, list))
{
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].prize)
            continue;
        rows_.push_back(std::make_shared<RaidRankingRewardItem>(RaidRankingRewardItem::WIDTH, RaidRankingRewardItem::HEIGHT,
                                                                list[i].from, list[i].to, list[i].prize));
        // The row keeps its index in the table, not in rows_, so its position agrees with
        // focusOffset even after skipped entries.
        keepRow(rows_.back(), i);
    }
}

std::optional<int> RaidRankingRewardGroup::focusOffset(int32_t place, const Brackets& list)
{
    std::optional<int> offset;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& bracket = list[i];
        // A bracket whose upper bound is 0 or less is open-ended. The loop runs on after a match,
        // so the last one wins: place 5 in 1-1, 2-3, 4-10 gives index 2 and -290, and no match
        // gives nullopt.
        if (bracket.prize && (place <= 0 || (bracket.from <= place && (bracket.to <= 0 || place <= bracket.to))))
            offset = -ROW_PITCH * int(i);
    }
    return offset;
}

void RaidRankingRewardGroup::setup()
{
    for (const auto& row : rows_)
        row->setup();
    placeRows();
}

} // namespace tav
