// The friend marker of one planet of the universe view: the followed players whose campaign, ten
// zones to a planet, has reached that planet. It tells its planet button whether it has anyone to
// show (0) or not (1).
#pragma once

#include "tav/friends/map/FriendIconButton.h"

#include <functional>

namespace tav {

class PlanetFriendIconButton : public FriendIconButton {
public:
    using Callback = std::function<void(int)>;
    static constexpr int SHOWN = 0;
    static constexpr int EMPTY = 1;

    PlanetFriendIconButton(int width = WIDTH, int height = HEIGHT) : FriendIconButton(width, height) { }

    void setup(const Profiles& list, int32_t planetIndex, Callback callback = {});
    int32_t getPlanetIndex() const { return index_; }
    // The players of the marker list at the last redraw.
    int32_t size() const { return count_; }
    // 1 to 10 cleared zones (and 0) give planet 1, 11 to 20 planet 2.
    static int32_t planetOf(int32_t clearedMainZones);

protected:
    bool qualifies(const UserProfileData& profile) const override;
    void drawnWithFriends() override;
    void drawnEmpty() override;

private:
    Callback callback_;
};

} // namespace tav
