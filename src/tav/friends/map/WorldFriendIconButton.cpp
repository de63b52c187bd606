/*
 * Narrows the friend marker to players followed one way or mutually whose count of cleared main
 * zones equals the stage index, and passes each refresh on to an optional callback.
 */
#include "tav/friends/map/WorldFriendIconButton.h"

namespace tav {

void WorldFriendIconButton::setup(const Profiles& list, int32_t stageIndex, Callback callback)
{
    callback_ = std::move(callback);
    setupFrom(list, stageIndex);
}

bool WorldFriendIconButton::qualifies(const UserProfileData& profile) const
{
    return profile.numClearedMainZones == index_
        && (profile.followState == UserProfileData::FOLLOWSTATE_FOLLOW
            || profile.followState == UserProfileData::FOLLOWSTATE_FOLLOW_MUTUAL);
}

void WorldFriendIconButton::refreshed()
{
    if (callback_)
        callback_();
}

} // namespace tav
