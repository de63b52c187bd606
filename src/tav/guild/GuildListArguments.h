#pragma once

#include "tav/data/compati/GuildData.h"
#include "tav/data/compati/UserProfileData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tav {

// "GuildListDialog": the guild board's first page, the last page's index, what to run after a
// follow change on a player row and once a guild was joined from it.
struct GuildListArguments {
    std::vector<std::shared_ptr<GuildData>> guilds;
    std::function<void(int32_t type, const std::shared_ptr<UserProfileData>& profile)> friendState;
    std::function<void()> join;
    int32_t maxPage = 0;
};

} // namespace tav
