/*
 * Stacks the player rows of a friend list and scrolls them. setup() makes the rows, whose
 * constructors start their loads, and setupPanel() draws and places them once isLoaded() is true.
 */
#include "tav/friends/map/FriendListGroup.h"

namespace tav {

FriendListGroup::FriendListGroup(int w, int h)
    : SwipeableGroup(false)
{
    width = w;
    height = h;
    setSwipeRange(0, h);
    setScissorEnabled(true);
}

void FriendListGroup::clearList()
{
    // Each row is disposed while rows_ still holds it; the position then returns to 0 so that the
    // next list starts at its top.
    for (const auto& row : rows_)
        row->dispose();
    rows_.clear();
    clear(false);
    setGroupPosition(0);
}

void FriendListGroup::setup(const std::optional<std::vector<std::shared_ptr<UserProfileData>>>& list, int32_t kind,
                            FriendListItem::FollowCallback callback)
{
    clearList();
    kind_ = kind;
    if (!list)
        return;
    for (auto it = list->rbegin(); it != list->rend(); ++it)
        if (*it)
            rows_.push_back(std::make_shared<FriendListItem>(int(width) - 24, FriendListItem::ITEM_HEIGHT, kind, *it,
                                                             callback, true));
}

void FriendListGroup::setupPanel()
{
    updateScrollBarAddTiming = false;
    double y = 0;
    for (const auto& row : rows_) {
        // Run this once per setup(): a row's setup() makes and adds its sprites anew on each call.
        row->setup();
        row->x = 0;
        row->y = y;
        y += FriendListItem::ITEM_HEIGHT + ITEM_GAP;
        add(row);
    }
    updateScrollBarAddTiming = true;
}

bool FriendListGroup::isLoaded() const
{
    for (const auto& row : rows_)
        if (!row->isLoaded())
            return false;
    return SwipeableGroup::isLoaded();
}

} // namespace tav
