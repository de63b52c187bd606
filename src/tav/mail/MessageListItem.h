// One row of the mail box: a sender's conversation shown by its caption mail (the one with the
// greatest key), with the sender's name, key, leader level and robo, the mail's age, and the
// history and answer buttons of a personal mail or the delete and check buttons of an invitation.
#pragma once

#include "tav/data/MessageData.h"
#include "tav/data/compati/UserProfileData.h"

#include "zokr/ZoGroup.h"

#include "platform/bitmap/Bitmap.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zokr {
class ZoSprite;
}

namespace tav {

class PictureButton;
class TextButton;
class UiLoads;

class MessageListItem : public zokr::ZoGroup {
public:
    static constexpr int32_t TYPE_MESSAGE = 0;
    static constexpr int32_t TYPE_GUILD_BID_MESSAGE = 1;
    static constexpr int32_t GUILD_NONE = -1;
    static constexpr int32_t GUILD_MEMBER = 2;
    // The guild an invitation is from (a GuildJoinArguments).
    static constexpr const char* GUILD_JOIN_DIALOG = "GuildJoinDialog";
    static constexpr std::array<const char*, 1> SEATS{GUILD_JOIN_DIALOG};

    using FriendState = std::function<void(int32_t type, const std::shared_ptr<UserProfileData>& profile)>;

    MessageListItem(int width, int height, std::shared_ptr<MessageData> conversation, FriendState friendState,
                    std::function<void(int32_t type)> reload, std::function<void()> count, int32_t type);

    bool isLoaded() const override;
    void setup();
    // The answer button's picture: answered (1) or not (0).
    void reply(int result);
    void replyCallback(int32_t result, const std::string& text);
    const std::shared_ptr<LocalMailData>& getCurrentMailData() const { return conversation_->getCaptionMail(); }
    const std::shared_ptr<MessageData>& conversation() const { return conversation_; }
    void dispose() override;

    // The age of a mail received at `receivedTime` on the zone clock of `now`.
    static std::string ageText(double now, double receivedTime);

    bool canAnswer() const { return canAnswer_; }
    int32_t shownLevel() const { return level_; }
    int32_t shownRobo() const { return roboId_; }
    const std::string& shownMessage() const { return shownMessage_; }
    const std::string& shownAge() const { return shownAge_; }
    const std::shared_ptr<PictureButton>& historyButton() const { return history_; }
    const std::shared_ptr<PictureButton>& answerButton() const { return answer_; }
    const std::shared_ptr<TextButton>& deleteButton() const { return delete_; }
    const std::shared_ptr<PictureButton>& checkButton() const { return check_; }
    bool answeredLook() const { return answered_; }

private:
    void drawIcon();
    void deleteInvitation();
    void checkInvitation();
    void joinGuildCallback();
    void accept();

    int rowWidth_;
    int rowHeight_;
    std::shared_ptr<MessageData> conversation_;
    FriendState friendState_;
    std::function<void(int32_t)> reload_;
    std::function<void()> count_;
    int32_t type_;
    int32_t level_ = 1;
    int32_t roboId_ = 10;
    bool canAnswer_ = false;
    bool answered_ = false;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<const plat::Bitmap> icon_;
    std::shared_ptr<zokr::ZoSprite> iconSprite_;
    std::shared_ptr<PictureButton> history_;
    std::shared_ptr<PictureButton> answer_;
    std::shared_ptr<TextButton> delete_;
    std::shared_ptr<PictureButton> check_;
    std::string shownMessage_;
    std::string shownAge_;
};

} // namespace tav
