// The mail box: the stored mails as one row per sender, personal mails in one tab and guild
// invitations in another where guilds exist, each tab with the number of senders new in this
// fetch. It opens only once the fetched mails are stored, kept and acknowledged.
#pragma once

#include "tav/data/arguments/MessageListArguments.h"
#include "tav/mail/MessageListItem.h"

#include "zokr/ZoState.h"

#include <memory>

namespace tav {

class MessageListGroup;
class PictureButton;
class SwitchTextMessageListButton;
class UiLoads;

class MessageListDialog : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "MessageListDialog";
    static constexpr auto SEATS = MessageListItem::SEATS;
    static constexpr int WINDOW_WIDTH = 720;
    static constexpr int WINDOW_HEIGHT = 620;
    static constexpr int LIST_WIDTH = 682;
    static constexpr int LIST_HEIGHT = 440;
    static constexpr int TAB_WIDTH = 300;
    static constexpr int TAB_HEIGHT = 54;
    static constexpr int32_t GUILD_FEATURE_FLAG = 10;

    explicit MessageListDialog(MessageListArguments arguments);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    void selectTab(int32_t type);
    int32_t selectedTab() const { return selected_; }
    int32_t newPersonalSenders() const { return newPersonal_; }
    int32_t newInvitingSenders() const { return newInviting_; }
    const std::shared_ptr<MessageListGroup>& list() const { return list_; }
    const std::shared_ptr<SwitchTextMessageListButton>& personalTab() const { return personalTab_; }
    const std::shared_ptr<SwitchTextMessageListButton>& invitationTab() const { return invitationTab_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return close_; }
    bool rowsDrawn() const { return rowsDrawn_; }

private:
    void layout(int generation);

    MessageListArguments arguments_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<MessageListGroup> list_;
    std::shared_ptr<zokr::ZoGroup> barGroup_;
    std::shared_ptr<SwitchTextMessageListButton> personalTab_;
    std::shared_ptr<SwitchTextMessageListButton> invitationTab_;
    std::shared_ptr<PictureButton> close_;
    int32_t selected_ = 0;
    int32_t newPersonal_ = 0;
    int32_t newInviting_ = 0;
    int generation_ = 0;
    bool rowsDrawn_ = false;
};

} // namespace tav
