#pragma once

#include "tav/data/compati/GuildData.h"
#include "tav/data/compati/UserProfileData.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tav {

// "GuildJoinDialog": one guild shown to join, from the board (mode 0) or from an invitation (mode
// 1), with what to run after a follow change made on its leader's row and once the player chose
// to join.
struct GuildJoinArguments {
    static constexpr int32_t TYPE_GUILD_BOARD = 0;
    static constexpr int32_t TYPE_GUILD_BID = 1;

    std::shared_ptr<GuildData> guild;
    int32_t mode = TYPE_GUILD_BOARD;
    std::function<void(int32_t type, const std::shared_ptr<UserProfileData>& profile)> friendState;
    std::function<void()> join;
};

} // namespace tav
