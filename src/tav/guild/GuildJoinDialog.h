// One guild shown to join, with its leader's player row. From the board it asks for the keyword a
// guild requires and sends the join itself; from an invitation the join button hands over to the
// mail box, which accepts it. Follow changes made on the leader's row go out before it closes.
#pragma once

#include "tav/data/arguments/GuildJoinArguments.h"

#include "zokr/ZoState.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tav {

class FriendListItem;
class GuildInfoLabel;
class PictureButton;
class TextButton;
class UiLoads;
class Value;

class GuildJoinDialog : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "GuildJoinDialog";
    static constexpr int32_t TYPE_GUILD_JOIN = GuildJoinArguments::TYPE_GUILD_BOARD;
    static constexpr int32_t TYPE_GUILD_BID = GuildJoinArguments::TYPE_GUILD_BID;
    static constexpr int WINDOW_WIDTH = 760;
    static constexpr int WINDOW_HEIGHT = 600;
    // What PACKET_JOIN_GUILD answers.
    static constexpr int JOINED = 0;
    static constexpr int WRONG_KEYWORD = 1;
    static constexpr int FULL = 2;
    static constexpr int GONE = 3;

    explicit GuildJoinDialog(GuildJoinArguments arguments);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    // Whether the join button takes a press: never for a full guild, for one asking a keyword once
    // one of 2 to 10 characters is given.
    static bool joinable(bool full, bool useKeyWord, const std::string& keyword);
    // The message a join reply shows; empty for a code that shows none.
    static std::string replyMessageKey(int code);
    void setKeyword(const std::string& keyword);

    bool usesKeyWord() const { return useKeyWord_; }
    bool full() const { return full_; }
    const std::string& keyWordString() const { return keyWordString_; }
    const std::shared_ptr<UserProfileData>& leader() const { return leaderPofileData_; }
    const std::shared_ptr<GuildInfoLabel>& label() const { return label_; }
    const std::shared_ptr<FriendListItem>& leaderRow() const { return leaderRow_; }
    const std::shared_ptr<TextButton>& keywordField() const { return keywordField_; }
    const std::shared_ptr<TextButton>& joinButton() const { return join_; }
    const std::shared_ptr<PictureButton>& cancelButton() const { return cancel_; }

private:
    void leave(bool cancel);
    void joinCallback();
    void joined(const Value& reply);
    void refreshJoinButton();

    GuildJoinArguments arguments_;
    int32_t guildID_ = 0;
    bool useKeyWord_ = false;
    bool full_ = false;
    int32_t guildMemberNum_ = 0;
    std::shared_ptr<UserProfileData> leaderPofileData_;
    std::string keyWordString_;
    bool isCancel_ = false;
    bool leaving_ = false;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<GuildInfoLabel> label_;
    std::shared_ptr<FriendListItem> leaderRow_;
    std::shared_ptr<TextButton> keywordField_;
    std::shared_ptr<TextButton> join_;
    std::shared_ptr<PictureButton> cancel_;
};

} // namespace tav
