#pragma once

#include "tav/data/compati/UserProfileData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tav {

// "RaidBattleRescueDialog": the rescue request of a raid's owner, offering the candidates (sorted in
// place by the dialog); callback runs once the dialog has closed.
struct RaidRescueArguments {
    int32_t raidKey = 0;
    std::vector<std::shared_ptr<UserProfileData>> candidates;
    std::function<void()> callback;
    bool isGuildRaid = false;
};

} // namespace tav
