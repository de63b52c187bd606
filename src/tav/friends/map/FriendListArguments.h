// "FriendListDialog": a list of players as player rows: those a friend marker stands for, or the
// friends menu's follow list, follower list or recommended players. It is opened with a frame
// picture (none from a marker), the players, the kind of list, what to run after each follow
// change made in it and, for recommended players, the last page there is.
#pragma once

#include "tav/data/compati/UserProfileData.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tav {

struct FriendListArguments {
    // The kinds of list.
    static constexpr int32_t TYPE_FOLLOW = 0;
    static constexpr int32_t TYPE_FOLLOWER = 1;
    static constexpr int32_t TYPE_SEARCH = 2;
    // The follow changes reported to onChange.
    static constexpr int32_t ADD_FOLLOW = 0;
    static constexpr int32_t REMOVE_FOLLOW = 1;

    std::shared_ptr<plat::Bitmap> framePicture;
    std::vector<std::shared_ptr<UserProfileData>> profiles;
    int32_t type = TYPE_FOLLOW;
    std::function<void(int32_t type, const std::shared_ptr<UserProfileData>& profile)> onChange;
    int32_t lastPage = 0;
};

} // namespace tav
