// The raid dialogs' scrolling lists of player rows: one row per player, stacked in the order the
// rows were given, under the list's scissor.
#pragma once

#include "tav/friends/map/FriendListItem.h"
#include "tav/ui/SwipeableGroup.h"

#include <memory>
#include <vector>

namespace tav {

class PlayerRowGroup : public SwipeableGroup {
public:
    static constexpr int ROW_WIDTH = 650;
    static constexpr int ROW_PITCH = 127;
    static constexpr int ROW_X = 10;

    void setup();
    bool isLoaded() const override;
    const std::vector<std::shared_ptr<FriendListItem>>& rows() const { return rows_; }

protected:
    PlayerRowGroup(int w, int h);

    std::vector<std::shared_ptr<FriendListItem>> rows_;
};

} // namespace tav
