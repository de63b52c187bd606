// The friends menu over the world map: the player's own friend key and four entries, the follow
// list and the follower list with their counts, the player search and the mail box with the
// unread mails. While it is open, follow changes made in the screens above it update its counts.
#pragma once

#include "tav/data/arguments/FriendDialogArguments.h"

#include "zokr/ZoState.h"

#include "platform/process/ProcessReset.h"

#include <array>
#include <memory>
#include <string>

namespace tav {

class FriendMenuButton;
class PictureButton;
class SwipeableGroup;
class UiLoads;

class FriendDialog : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "FriendDialog";
    // The mail box, opened with the mails just fetched (a MessageListArguments).
    static constexpr const char* MESSAGE_LIST_DIALOG = "MessageListDialog";
    static constexpr std::array<const char*, 1> SEATS{MESSAGE_LIST_DIALOG};
    static constexpr int WINDOW_WIDTH = 720;
    static constexpr int WINDOW_HEIGHT = 470;
    static constexpr int ENTRY_WIDTH = 320;
    static constexpr int ENTRY_HEIGHT = 150;

    explicit FriendDialog(FriendDialogArguments arguments);
    static bool show(FriendDialogArguments arguments);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    // The counts of the menu open now; nothing while none is open or it is closing.
    static void reloadFollowNum();
    static void reloadFollowerNum();
    static std::shared_ptr<FriendDialog> current() { return current_.lock(); }

    const std::shared_ptr<FriendMenuButton>& followEntry() const { return follow_; }
    const std::shared_ptr<FriendMenuButton>& followerEntry() const { return follower_; }
    const std::shared_ptr<FriendMenuButton>& searchEntry() const { return search_; }
    const std::shared_ptr<FriendMenuButton>& mailEntry() const { return mail_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return close_; }
    const std::string& shownFriendKey() const { return friendKey_; }

    static void resetForTests() { current_.reset(); }
    static inline const plat::ProcessReset processReset{&resetForTests};

private:
    void openFollowList();
    void openFollowerList();
    void openSearch();
    void openMail();
    void close();
    std::string followerlessText() const;

    static inline std::weak_ptr<FriendDialog> current_;

    FriendDialogArguments arguments_;
    bool closing_ = true;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<FriendMenuButton> follow_;
    std::shared_ptr<FriendMenuButton> follower_;
    std::shared_ptr<FriendMenuButton> search_;
    std::shared_ptr<FriendMenuButton> mail_;
    std::shared_ptr<PictureButton> close_;
    std::shared_ptr<SwipeableGroup> entries_;
    std::string friendKey_;
};

} // namespace tav
