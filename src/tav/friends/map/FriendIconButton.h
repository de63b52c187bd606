// What the friend markers of the world map and of the planet list share: a stack of up to three
// badges for the followed players standing at one place of the campaign, the first of them with
// the icon of their leader robo and their name. A tap opens the list of those players, and a
// follow change made there redraws the marker.
#pragma once

#include "tav/ui/ButtonBase.h"

#include "tav/data/compati/UserProfileData.h"

#include "platform/bitmap/Bitmap.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tav {

class FriendIconButton : public ButtonBase {
public:
    using Profiles = std::vector<std::shared_ptr<UserProfileData>>;

    static constexpr int WIDTH = 100;
    static constexpr int HEIGHT = 70;
    static constexpr int32_t ADD_FOLLOW = 0;
    static constexpr int32_t REMOVE_FOLLOW = 1;
    static constexpr const char* LIST_DIALOG = "FriendListDialog";
    // The robo whose icon stands in for a leader id of 0 or beyond the robo ids.
    static constexpr int32_t FALLBACK_ROBO = 10;
    static constexpr int32_t ROBO_ID_LIMIT = 9000;
    static constexpr double ICON_SCALE = 0.8;
    static constexpr double MARKER_SCALE = 0.9;

    explicit FriendIconButton(int width = WIDTH, int height = HEIGHT);

    // The change callback of the list dialog: a follow appends the player to the marker, an
    // unfollow takes the first entry with that player's uid out; then the marker is redrawn.
    void refresh(int32_t type, const std::shared_ptr<UserProfileData>& profile);
    const Profiles& getStageProfileData() const { return markerList_; }

    // A name of more than four characters shows as its first three and "...".
    static std::string shortName(const std::string& name);
    // The robo whose icon shows for a leader.
    static int32_t iconRobo(int32_t leaderRoboId);

    // What the last drawing shows: the players in the three places (none where empty), the robo of
    // the icon and the name (none before the icon arrived).
    const std::array<std::shared_ptr<UserProfileData>, 3>& places() const { return places_; }
    int badgesShown() const;
    std::optional<int32_t> shownRobo() const { return shownRobo_; }
    const std::string& shownName() const { return shownName_; }

protected:
    // Stores the index, empties the marker list and fills it from the players that qualify.
    void setupFrom(const Profiles& list, int32_t index);
    virtual bool qualifies(const UserProfileData& profile) const = 0;
    // After a redraw that has a player in the first place, and after one with no player at all.
    virtual void drawnWithFriends() { }
    virtual void drawnEmpty() { }
    // After a refresh.
    virtual void refreshed() { }

    int32_t index_ = 0;
    int32_t count_ = 0;

private:
    void redraw(const Profiles& list, bool fill);
    void place(const std::shared_ptr<UserProfileData>& profile);
    void openList();
    void clearPicture();

    int canvasWidth_;
    int canvasHeight_;
    Profiles markerList_;
    std::array<std::shared_ptr<UserProfileData>, 3> places_;
    std::optional<plat::Bitmap> badgeFollow_;
    std::optional<plat::Bitmap> badgeMutual_;
    std::optional<int32_t> shownRobo_;
    std::string shownName_;
    // Each redraw counts up; an icon requested by an earlier one is dropped.
    int generation_ = 0;
};

} // namespace tav
