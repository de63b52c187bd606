// The candidates of a rescue request as a scrolling list of player rows with tick boxes, the
// latest to play first.
#pragma once

#include "tav/friends/map/FriendListItem.h"
#include "tav/ui/SwipeableGroup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tav {

class UserProfileData;

class RaidBattleRescueGroup : public SwipeableGroup {
public:
    static constexpr int ROW_WIDTH = 650;
    static constexpr int ROW_PITCH = 127;
    static constexpr int ROW_X = 10;
    using Profiles = std::vector<std::shared_ptr<UserProfileData>>;

    // Sorts list in place by last play, latest first; callback runs after every tick change.
    RaidBattleRescueGroup(int w, int h, Profiles& list, std::function<void()> callback);

    void setup();
    bool isLoaded() const override;
    int getCheckCount() const;
    // The encoded uids of the ticked rows, in row order.
    std::vector<int32_t> getCheckUser() const;
    const std::vector<std::shared_ptr<FriendListItem>>& rows() const { return rows_; }

private:
    std::vector<std::shared_ptr<FriendListItem>> rows_;
};

} // namespace tav
