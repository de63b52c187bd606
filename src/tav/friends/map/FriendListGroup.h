// The vertical list of player rows of the friend list screen: the rows of a list of profiles, the
// last profile on top, drawn once every row has loaded.
#pragma once

#include "tav/friends/map/FriendListItem.h"

#include "tav/ui/SwipeableGroup.h"

#include <memory>
#include <optional>
#include <vector>

namespace tav {

class FriendListGroup : public SwipeableGroup {
public:
    static constexpr int ITEM_GAP = 1;

    FriendListGroup(int width, int height);

    // Drops the rows there are and makes one per profile, with controls.
    void setup(const std::optional<std::vector<std::shared_ptr<UserProfileData>>>& list, int32_t kind,
               FriendListItem::FollowCallback callback);
    // Draws every row and places it; once they have all loaded.
    void setupPanel();
    void clearList();
    bool isLoaded() const override;

    const std::vector<std::shared_ptr<FriendListItem>>& rows() const { return rows_; }
    int32_t kind() const { return kind_; }

private:
    std::vector<std::shared_ptr<FriendListItem>> rows_;
    int32_t kind_ = 0;
};

} // namespace tav
