/*
 * Keeps the followed players, one-sided or mutual, whose cleared zones put them on this marker's
 * planet, and reports each redraw's outcome through an optional callback.
 */
#include "tav/friends/map/PlanetFriendIconButton.h"

namespace tav {

void PlanetFriendIconButton::setup(const Profiles& list, int32_t planetIndex, Callback callback)
{
    // Stored before setupFrom(), so that a redraw made during that call already reports to the new
    // callback.
    callback_ = std::move(callback);
    setupFrom(list, planetIndex);
}

int32_t PlanetFriendIconButton::planetOf(int32_t clearedMainZones)
{
    // The quotient is cut towards zero, so 0 cleared zones stay on planet 1.
    return (clearedMainZones - 1) / 10 + 1;
}

bool PlanetFriendIconButton::qualifies(const UserProfileData& profile) const
{
    return planetOf(profile.numClearedMainZones) == index_
        && (profile.followState == UserProfileData::FOLLOWSTATE_FOLLOW
            || profile.followState == UserProfileData::FOLLOWSTATE_FOLLOW_MUTUAL);
}

void PlanetFriendIconButton::drawnWithFriends()
{
    if (callback_)
        callback_(SHOWN);
}

void PlanetFriendIconButton::drawnEmpty()
{
    if (callback_)
        callback_(EMPTY);
}

} // namespace tav
