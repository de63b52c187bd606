// A member's row in the member popup: the player row with its follow and mail buttons and, for the
// guild leader, the button that removes the member from the guild (once confirmed and answered).
#pragma once

#include "tav/data/compati/UserProfileData.h"

#include "zokr/ZoGroup.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tav {

class FriendListItem;
class TextButton;

class GuildMemberListItem : public zokr::ZoGroup {
public:
    static constexpr int32_t GUILD_LEADER = 0;
    static constexpr int KICK_WIDTH = 130;

    using FollowCallback = std::function<void(int32_t direction, const std::shared_ptr<UserProfileData>& profile)>;

    GuildMemberListItem(int width, int height, int32_t kind, std::shared_ptr<UserProfileData> profile, FollowCallback callback,
                        std::function<void()> kickCallback);

    bool isLoaded() const override;
    void setup();
    void dispose() override;

    // Whether the player may remove members: the guild's leader.
    static bool mayKick();
    const std::shared_ptr<FriendListItem>& row() const { return row_; }
    const std::shared_ptr<TextButton>& kickButton() const { return kick_; }

private:
    void confirmKick();

    int rowWidth_;
    std::shared_ptr<UserProfileData> profile_;
    std::function<void()> kickCallback_;
    std::shared_ptr<FriendListItem> row_;
    std::shared_ptr<TextButton> kick_;
};

} // namespace tav
