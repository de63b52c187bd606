#pragma once

#include <cstdint>
#include <functional>

namespace tav {

// "PlayerRankUpDialog": the rank before the battle just won and the premium currency its rank-ups
// granted; callback runs after the dialog has closed.
struct PlayerRankUpArguments {
    int32_t lastRank = 0;
    int32_t rewardMetal = 0;
    std::function<void()> callback;
};

} // namespace tav
