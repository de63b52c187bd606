/*
 * Turns profile and score pairs into player rows, one shared follow callback for all; pairs with a
 * null profile are skipped, so rows may be fewer than pairs.
 */
#include "tav/lobby/RaidUserGroup.h"

namespace tav {

RaidUserGroup::RaidUserGroup(int w, int h, int32_t type, const Users& list, FriendListItem::FollowCallback callback)
    : PlayerRowGroup(w, h)
{
    for (const auto& [profile, score] : list)
        if (profile)
            rows_.push_back(std::make_shared<FriendListItem>(ROW_WIDTH, FriendListItem::ITEM_HEIGHT, type, profile, callback,
                                                             false, score));
}

} // namespace tav
