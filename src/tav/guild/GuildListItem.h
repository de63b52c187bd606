// One guild on the guild board: its summary panel (the key mark when joining asks for a keyword)
// and the check button that shows the guild to join, idle for a player who has a guild.
#pragma once

#include "tav/data/compati/GuildData.h"
#include "tav/data/compati/UserProfileData.h"

#include "zokr/ZoGroup.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace tav {

class GuildInfoLabel;
class TextButton;

class GuildListItem : public zokr::ZoGroup {
public:
    // The guild shown to join (a GuildJoinArguments).
    static constexpr const char* GUILD_JOIN_DIALOG = "GuildJoinDialog";
    static constexpr std::array<const char*, 1> SEATS{GUILD_JOIN_DIALOG};
    static constexpr int BUTTON_WIDTH = 150;
    static constexpr int BUTTON_HEIGHT = 70;

    using FriendState = std::function<void(int32_t type, const std::shared_ptr<UserProfileData>& profile)>;

    GuildListItem(int width, int height, std::shared_ptr<GuildData> guild, FriendState friendState, std::function<void()> join,
                  bool showButton = true);

    bool isLoaded() const override;
    // Draws the row; once, after it has loaded.
    void setup();
    void dispose() override;

    const std::shared_ptr<GuildData>& guild() const { return guild_; }
    const std::shared_ptr<GuildInfoLabel>& label() const { return label_; }
    const std::shared_ptr<TextButton>& checkButton() const { return check_; }

private:
    void openJoin();

    int rowWidth_;
    int rowHeight_;
    std::shared_ptr<GuildData> guild_;
    FriendState friendState_;
    std::function<void()> join_;
    bool showButton_;
    std::shared_ptr<GuildInfoLabel> label_;
    std::shared_ptr<TextButton> check_;
};

} // namespace tav
