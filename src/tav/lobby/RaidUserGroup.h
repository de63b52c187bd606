// The scrolling rows of the raid participants dialog: one player row per [profile, score], in the
// order given, with no buttons and the score in the row's damage box.
#pragma once

#include "tav/lobby/PlayerRowGroup.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace tav {

class UserProfileData;

class RaidUserGroup : public PlayerRowGroup {
public:
    using Users = std::vector<std::pair<std::shared_ptr<UserProfileData>, int32_t>>;

    RaidUserGroup(int w, int h, int32_t type, const Users& list, FriendListItem::FollowCallback callback);
};

} // namespace tav
