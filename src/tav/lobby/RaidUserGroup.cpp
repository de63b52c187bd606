#include "tav/lobby/RaidUserGroup.h"

namespace tav {

RaidUserGroup::RaidUserGroup(int w, int h, int32_t type, const Users& list, FriendListItem::FollowCallback callback)
    : SwipeableGroup(false)
{
    width = w;
    height = h;
    setSwipeRange(0, h);
    setScissorEnabled(true);
    for (const auto& [profile, score] : list)
        if (profile)
            rows_.push_back(std::make_shared<FriendListItem>(ROW_WIDTH, FriendListItem::ITEM_HEIGHT, type, profile, callback,
                                                             false, score));
}

void RaidUserGroup::setup()
{
    updateScrollBarAddTiming = false;
    for (size_t i = 0; i < rows_.size(); ++i) {
        rows_[i]->setup();
        rows_[i]->x = ROW_X;
        rows_[i]->y = double(i) * ROW_PITCH;
        add(rows_[i]);
    }
    updateScrollBarAddTiming = true;
}

bool RaidUserGroup::isLoaded() const
{
    for (const auto& row : rows_)
        if (!row->isLoaded())
            return false;
    return SwipeableGroup::isLoaded();
}

} // namespace tav
