#include "tav/lobby/RaidDefeatRewardGroup.h"

#include <algorithm>

namespace tav {

RaidDefeatRewardGroup::RaidDefeatRewardGroup(int w, int h, const Rewards& list, int32_t level, int32_t maxLevel, bool acquired,
                                             bool disableAcquiredCheck)
    : SwipeableGroup(false)
    , offset_(focusOffset(list, level, maxLevel))
{
    width = w;
    height = h;
    setSwipeRange(0, h);
    setScissorEnabled(true);
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i] || list[i]->level > maxLevel)
            continue;
        rows_.push_back(std::make_shared<RaidDefeatRewardItem>(RaidDefeatRewardItem::WIDTH, RaidDefeatRewardItem::HEIGHT, list[i],
                                                               level, acquired, disableAcquiredCheck));
        indices_.push_back(i);
    }
}

std::optional<int> RaidDefeatRewardGroup::focusOffset(const Rewards& list, int32_t level, int32_t maxLevel)
{
    std::optional<int> offset;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->level <= maxLevel && list[i]->level <= level)
            offset = -ROW_PITCH * int(i);
    return offset;
}

void RaidDefeatRewardGroup::setup()
{
    updateScrollBarAddTiming = false;
    for (size_t n = 0; n < rows_.size(); ++n) {
        rows_[n]->setup();
        rows_[n]->x = ROW_X;
        // A row keeps the place of its entry's index, past the entries that have none.
        rows_[n]->y = double(ROW_PITCH) * double(indices_[n]);
        add(rows_[n]);
    }
    updateScrollBarAddTiming = true;
}

bool RaidDefeatRewardGroup::isLoaded() const
{
    for (const auto& row : rows_)
        if (!row->isLoaded())
            return false;
    return SwipeableGroup::isLoaded();
}

void RaidDefeatRewardGroup::focus(std::function<void()> callback)
{
    if (rows_.empty() || rows_.back()->y + RaidDefeatRewardItem::HEIGHT - rows_.front()->y < height) {
        callback();
        return;
    }
    addTimer(FOCUS_DELAY_MS / 1000.0, guard([this, callback] {
                 const int minimum = getMinimumOffset();
                 const int maximum = getMaximumOffset();
                 if (minimum == 0 && maximum == 0) {
                     callback();
                     return;
                 }
                 const int target = offset_ ? std::clamp(*offset_, std::min(minimum, maximum), std::max(minimum, maximum)) : 0;
                 const int arrival = setItemsPositionFollowPath(target);
                 addTimer((std::max(0, arrival) + FOCUS_DELAY_MS) / 1000.0, guard([callback] { callback(); }));
             }));
}

} // namespace tav
