// The candidates of a rescue request as a scrolling list of player rows with tick boxes, the
// latest to play first.
#pragma once

#include "tav/lobby/PlayerRowGroup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tav {

class UserProfileData;

class RaidBattleRescueGroup : public PlayerRowGroup {
public:
    using Profiles = std::vector<std::shared_ptr<UserProfileData>>;

    // Sorts list in place by last play, latest first; callback runs after every tick change.
    RaidBattleRescueGroup(int w, int h, Profiles& list, std::function<void()> callback);

    int getCheckCount() const;
    // The encoded uids of the ticked rows, in row order.
    std::vector<int32_t> getCheckUser() const;
};

} // namespace tav
