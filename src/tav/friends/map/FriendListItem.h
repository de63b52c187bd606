// The one display of another player's public card that the friend, guild and raid screens share: a
// row of a fixed size with rank, name, key, comment, last login, rescue counts and leader robo, and
// the controls that fit where it stands: the follow, following, mutual, mail and guild-invitation
// buttons, a tick box for a rescue request, or none. Every follow state it shows is written back
// into the profile record, so every view of the same record agrees.
#pragma once

#include "tav/data/compati/UserProfileData.h"

#include "zokr/ZoGroup.h"

#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/TextField.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zokr {
class ZoExtendedSprite;
class ZoSprite;
}

namespace tav {

class CheckBox;
class PictureButton;
class TextButton;
class UiLoads;

class FriendListItem : public zokr::ZoGroup {
public:
    static constexpr int32_t TYPE_NONE = 0;
    static constexpr int32_t FOLLOWSTATE_FOLLOW = 1;
    static constexpr int32_t FOLLOWSTATE_FOLLOWER = 2;
    static constexpr int32_t FOLLOWSTATE_FOLLOW_EACH = 3;
    static constexpr int32_t TYPE_RAID_USER = 4;
    static constexpr int32_t TYPE_RAID_RESCUE = 5;
    static constexpr int32_t ADD_FOLLOW = 0;
    static constexpr int32_t REMOVE_FOLLOW = 1;
    // The kinds of row by the list they stand in.
    static constexpr int32_t KIND_PLAIN = -1;
    static constexpr int32_t KIND_FOLLOW = 0;
    static constexpr int32_t KIND_FOLLOWER = 1;
    static constexpr int32_t KIND_SEARCH = 2;

    static constexpr int ITEM_HEIGHT = 122;
    // The last-login line along the row's top right.
    static constexpr int LOGIN_Y = 6;
    static constexpr int LOGIN_HEIGHT = 26;
    static constexpr int WIDE_BUTTON = 160;
    static constexpr int NARROW_BUTTON = 106;
    static constexpr int BUTTON_HEIGHT = 60;
    static constexpr int SQUARE_BUTTON = 60;
    static constexpr int32_t GUILD_FEATURE_FLAG = 10;
    static constexpr int32_t RAID_FEATURE_FLAG = 7;
    static constexpr int32_t GUILD_LEADER = 0;
    // The comment's balloon, below the name line and above the rescue counts.
    static constexpr int BALLOON_X = 118;
    static constexpr int BALLOON_Y = 36;
    static constexpr int BALLOON_W = 300;
    static constexpr int BALLOON_H = 60;

    // The unfollow question (a RejectArguments) and the mail dialog (a MessageInputArguments).
    static constexpr const char* FOLLOW_REJECT_DIALOG = "FollowRejectDialog";
    static constexpr const char* MESSAGE_INPUT_DIALOG = "MessageInputPopupDialog";
    static constexpr std::array<const char*, 2> SEATS{FOLLOW_REJECT_DIALOG, MESSAGE_INPUT_DIALOG};

    // Answers false when a follow is refused (the player's follow list is full).
    using FollowCallback = std::function<bool(const std::shared_ptr<UserProfileData>& profile, int32_t direction)>;
    // The rescue row's: after every change of its tick box.
    using TickCallback = std::function<void()>;

    // "FollowRejectDialog": the player about to be unfollowed; the answer 0 runs when confirmed.
    struct RejectArguments {
        std::shared_ptr<UserProfileData> profile;
        std::function<void(int)> callback;
    };

    FriendListItem(int width, int height, int32_t kind, std::shared_ptr<UserProfileData> profile, FollowCallback callback,
                   bool visibleButton = true, int32_t parameter = 0, TickCallback tick = {});

    bool isLoaded() const override;
    // Draws the row and makes its controls; once, after it has loaded.
    void setup();
    // Shows the buttons of a follow state and writes it into the profile; nothing without controls.
    void refresh(int32_t state);
    void followCallback(int result);
    void unfollowCollBack(int result);
    void messageCallback(int result, const std::string& text);
    bool isChecked() const { return ticked_; }
    const std::shared_ptr<UserProfileData>& getUserProfileData() const { return userProfileData; }
    void dispose() override;

    // How long ago a player last played, measured on the zone clock: "-" for a time ahead, today,
    // a number of days, or the rounded text from `roundingDays` days on.
    static std::string lastLoginText(double now, double lastPlayTime, int32_t roundingDays);
    // The comment as shown: the default text in place of an empty one, on one line.
    static std::string shownComment(const std::string& comment);

    std::shared_ptr<UserProfileData> userProfileData;
    // What the row shows, as drawn.
    const std::string& shownLastLogin() const { return shownLastLogin_; }
    const std::string& shownCommentText() const { return shownComment_; }
    bool hasControls() const { return controls_; }
    int32_t shownRobo() const { return roboId_; }
    const std::shared_ptr<PictureButton>& followButton() const { return follow_; }
    const std::shared_ptr<PictureButton>& followingButton() const { return following_; }
    const std::shared_ptr<PictureButton>& mutualButton() const { return mutual_; }
    const std::shared_ptr<PictureButton>& mailButton() const { return mail_; }
    const std::shared_ptr<TextButton>& guildInviteButton() const { return guildInvite_; }
    const std::shared_ptr<CheckBox>& tickBox() const { return tickBox_; }
    const std::shared_ptr<zokr::ZoExtendedSprite>& tickPanel() const { return tickPanel_; }
    // The comment and the rescue counts as laid out in the row; the rescue counts only where
    // raids exist.
    const std::optional<plat::TextField>& commentField() const { return commentField_; }
    const std::optional<plat::TextField>& rescueField() const { return rescueField_; }

private:
    void makeButtons();
    void makeTickBox();
    void drawTickPanel();
    void pressFollow();
    void pressUnfollow();
    void openMail(bool invitation);
    void drawIcon(const std::shared_ptr<const plat::Bitmap>& icon);

    int rowWidth_;
    int rowHeight_;
    int32_t kind_;
    FollowCallback callback_;
    bool visibleButton_;
    int32_t parameter_;
    TickCallback tick_;
    bool ticked_ = false;
    int32_t previousState_ = -1;
    bool guildFeature_ = false;
    bool controls_ = false;
    int32_t roboId_ = 0;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<const plat::Bitmap> icon_;
    std::shared_ptr<zokr::ZoSprite> face_;
    std::shared_ptr<zokr::ZoSprite> iconSprite_;
    std::shared_ptr<PictureButton> follow_;
    std::shared_ptr<PictureButton> following_;
    std::shared_ptr<PictureButton> mutual_;
    std::shared_ptr<PictureButton> mail_;
    std::shared_ptr<TextButton> guildInvite_;
    std::shared_ptr<CheckBox> tickBox_;
    std::shared_ptr<zokr::ZoExtendedSprite> tickPanel_;
    std::optional<plat::TextField> commentField_;
    std::optional<plat::TextField> rescueField_;
    std::string shownLastLogin_;
    std::string shownComment_;
};

} // namespace tav
