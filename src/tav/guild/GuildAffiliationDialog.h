// The own-guild screen: the guild's summary, its members (leader, on line, off line), its chat
// board, leaving the guild and, for the leader, re-making it. The chat's lines about members keep
// the list, the count, the guild record and the player's own membership current while it is open.
#pragma once

#include "tav/data/arguments/GuildAffiliationArguments.h"
#include "tav/data/compati/GuildData.h"
#include "tav/guild/GuildMessageHistoryArrayItem.h"

#include "zokr/ZoState.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace tav {

class GuildChatBourdPanel;
class GuildInfoLabel;
class GuildMemberListGroup;
class PictureButton;
class UiLoads;
class ZoTextLabel;

class GuildAffiliationDialog : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "GuildAffiliationDialog";
    static constexpr int LIST_WIDTH = 640;
    static constexpr int LIST_HEIGHT = 375;
    static constexpr double BOARD_SPEED = 1500;
    static constexpr int32_t BOARD_DELAY_MS = 150;
    static constexpr int32_t GUILD_LEADER = 0;
    // The room the title row leaves the back button before the guild icon. The back picture is the
    // one of the other screens' 160 px buttons: here it is shown whole at this width, not cut at
    // the button's sides.
    static constexpr int BACK_WIDTH = 120;
    static constexpr int BACK_HEIGHT = 64;

    explicit GuildAffiliationDialog(GuildAffiliationArguments arguments);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    // A chat line about a member: joins, departures, removals, leader changes, logins, logouts,
    // changed guild information.
    void changeMemberCallback(int32_t kind, int32_t encodedUid);
    void changeChatStateCallback(int32_t encodedUid);
    // The re-make dialog closed: with the guild as the server now has it, or none.
    void remakeEndCallback(const std::shared_ptr<GuildData>& guild = nullptr);
    void withdraw();
    void back();
    void manage();

    // "n / limit".
    static std::string memberCountText(size_t members, int32_t adjustment);
    const std::shared_ptr<GuildData>& guild() const { return guild_; }
    const std::shared_ptr<GuildMemberListGroup>& memberList() const { return members_; }
    const std::shared_ptr<GuildChatBourdPanel>& chatBoard() const { return chat_; }
    const std::shared_ptr<GuildInfoLabel>& label() const { return label_; }
    const std::shared_ptr<PictureButton>& withdrawalButton() const { return withdrawal_; }
    const std::shared_ptr<PictureButton>& backButton() const { return back_; }
    const std::shared_ptr<PictureButton>& managementButton() const { return management_; }
    const std::string& shownMemberCount() const { return shownCount_; }

private:
    void showManagement();
    void refreshCount(int32_t adjustment);
    void leftGuild();
    void joined(std::shared_ptr<UserProfileData> profile);
    void close();

    GuildAffiliationArguments arguments_;
    std::shared_ptr<GuildData> guild_;
    int32_t leaderId_ = -1;
    std::shared_ptr<GuildMessageHistoryArrayItem::Icons> icons_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<GuildMemberListGroup> members_;
    std::shared_ptr<zokr::ZoGroup> memberBar_;
    std::shared_ptr<GuildChatBourdPanel> chat_;
    std::shared_ptr<GuildInfoLabel> label_;
    std::shared_ptr<PictureButton> withdrawal_;
    std::shared_ptr<PictureButton> back_;
    std::shared_ptr<PictureButton> management_;
    std::shared_ptr<ZoTextLabel> count_;
    std::string shownCount_;
    bool built_ = false;
    bool closing_ = false;
};

} // namespace tav
