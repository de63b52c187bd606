// The friend marker of one zone of the world map: the followed players whose cleared main zones
// number the zone's id.
#pragma once

#include "tav/friends/map/FriendIconButton.h"

#include <functional>

namespace tav {

class WorldFriendIconButton : public FriendIconButton {
public:
    using Callback = std::function<void()>;

    WorldFriendIconButton(int width = WIDTH, int height = HEIGHT) : FriendIconButton(width, height) { }

    // The callback runs after every follow change made through the marker.
    void setup(const Profiles& list, int32_t stageIndex, Callback callback = {});
    int32_t getStageIndex() const { return index_; }

protected:
    bool qualifies(const UserProfileData& profile) const override;
    void refreshed() override;

private:
    Callback callback_;
};

} // namespace tav
