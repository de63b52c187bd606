// "FriendListDialog": the list of players that a friend marker stands for. The dialog is opened
// with no frame picture, the players, the kind of list and what to run after each follow change
// made in it.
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
    // The follow changes reported to onChange.
    static constexpr int32_t ADD_FOLLOW = 0;
    static constexpr int32_t REMOVE_FOLLOW = 1;

    std::shared_ptr<plat::Bitmap> framePicture;
    std::vector<std::shared_ptr<UserProfileData>> profiles;
    int32_t type = TYPE_FOLLOW;
    std::function<void(int32_t type, const std::shared_ptr<UserProfileData>& profile)> onChange;
};

} // namespace tav
