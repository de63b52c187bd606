// The scrolling rows of the raid participants dialog: one player row per [profile, score], in the
// order given, with no buttons and the score in the row's damage box.
#pragma once

#include "tav/friends/map/FriendListItem.h"
#include "tav/ui/SwipeableGroup.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace tav {

class UserProfileData;

class RaidUserGroup : public SwipeableGroup {
public:
    static constexpr int ROW_WIDTH = 650;
    static constexpr int ROW_PITCH = 127;
    static constexpr int ROW_X = 10;
    using Users = std::vector<std::pair<std::shared_ptr<UserProfileData>, int32_t>>;

    RaidUserGroup(int w, int h, int32_t type, const Users& list, FriendListItem::FollowCallback callback);

    void setup();
    bool isLoaded() const override;
    const std::vector<std::shared_ptr<FriendListItem>>& rows() const { return rows_; }

private:
    std::vector<std::shared_ptr<FriendListItem>> rows_;
};

} // namespace tav
