// One member's tile on the own-guild screen: rank, name, leader robo, whether on line, the crown of
// the leader and the mark of a member whose chat this device hides. Another member's tile opens
// the member popup; the player's own does not react.
#pragma once

#include "tav/data/compati/UserProfileData.h"

#include "zokr/ZoGroup.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tav {

class PictureButton;
class UiLoads;

class GuildMemberListSimpleItem : public zokr::ZoGroup {
public:
    static constexpr int WIDTH = 300;
    static constexpr int HEIGHT = 71;
    static constexpr int32_t GUILD_LEADER = 0;

    using FollowCallback = std::function<void(int32_t direction, const std::shared_ptr<UserProfileData>& profile)>;

    GuildMemberListSimpleItem(int width, int height, std::shared_ptr<UserProfileData> profile, FollowCallback callback);

    bool isLoaded() const override;
    // Draws the tile; again after every change.
    void setup();
    const std::shared_ptr<UserProfileData>& getUserProfileData() const { return profile_; }
    void changeToLeader();
    // The mute mark read again.
    void changeChatState(int32_t encodedUid = -1);
    void changeOnlineState(bool online);
    void dispose() override;

    bool own() const;
    bool leader() const { return profile_->guildPosition == GUILD_LEADER; }
    bool muteShown() const { return muted_; }
    const std::string& shownState() const { return shownState_; }
    const std::shared_ptr<PictureButton>& face() const { return face_; }
    // Whether a tap may open the popup: false while the list it stands in is dragged.
    std::function<bool()> tapAllowed;

private:
    void openPopup();

    std::shared_ptr<UserProfileData> profile_;
    FollowCallback callback_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<PictureButton> face_;
    bool muted_ = false;
    std::string shownState_;
};

} // namespace tav
