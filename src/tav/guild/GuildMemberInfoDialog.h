// The member popup, from a member's tile or the robo beside a chat line: the member's player row
// (with the leader's removal button), and the switch that hides the member's chat on this device,
// kept when the popup closes.
#pragma once

#include "tav/data/compati/UserProfileData.h"

#include "zokr/ZoState.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tav {

class GuildMemberListItem;
class PictureButton;
class SmallCheckBox;
class UiLoads;

class GuildMemberInfoDialog : public zokr::ZoState {
public:
    static constexpr int WINDOW_WIDTH = 760;
    static constexpr int WINDOW_HEIGHT = 400;

    using FollowCallback = std::function<void(int32_t direction, const std::shared_ptr<UserProfileData>& profile)>;
    using CloseFunction = std::function<void(int32_t encodedUid)>;

    GuildMemberInfoDialog(std::shared_ptr<UserProfileData> profile, FollowCallback callback, CloseFunction closeFunction);
    static std::shared_ptr<GuildMemberInfoDialog> show(std::shared_ptr<UserProfileData> profile, FollowCallback callback,
                                                       CloseFunction closeFunction);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    bool muted() const { return muted_; }
    const std::shared_ptr<GuildMemberListItem>& row() const { return row_; }
    const std::shared_ptr<SmallCheckBox>& muteBox() const { return muteBox_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return close_; }

private:
    void toggleMute(bool checked);
    void close();

    std::shared_ptr<UserProfileData> profile_;
    FollowCallback callback_;
    CloseFunction closeFunction_;
    bool muted_ = false;
    bool closing_ = false;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<GuildMemberListItem> row_;
    std::shared_ptr<SmallCheckBox> muteBox_;
    std::shared_ptr<PictureButton> close_;
};

} // namespace tav
