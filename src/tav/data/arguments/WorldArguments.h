#pragma once

#include <cstdint>

namespace tav {

// "WorldGameState": the rank held before a campaign victory and the premium currency its rank-ups
// granted; every other caller passes none (or zeros), which skips the rank-up dialog.
struct WorldArguments {
    int32_t lastRank = 0;
    int32_t rewardMetal = 0;
};

} // namespace tav
