// The question before an unfollow: the player's row without controls, run or cancel. Only a run
// answers (0); a cancel closes without a word.
#pragma once

#include "tav/friends/map/FriendListItem.h"

#include "zokr/ZoState.h"

#include <memory>

namespace tav {

class PictureButton;
class UiLoads;

class FollowRejectDialog : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "FollowRejectDialog";
    static constexpr int WINDOW_WIDTH = 820;
    static constexpr int WINDOW_HEIGHT = 400;
    static constexpr int BUTTON_WIDTH = 210;
    static constexpr int BUTTON_HEIGHT = 81;

    explicit FollowRejectDialog(FriendListItem::RejectArguments arguments);
    static std::shared_ptr<FollowRejectDialog> show(FriendListItem::RejectArguments arguments);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    const std::shared_ptr<PictureButton>& runButton() const { return run_; }
    const std::shared_ptr<PictureButton>& cancelButton() const { return cancel_; }
    const std::shared_ptr<FriendListItem>& row() const { return row_; }

private:
    FriendListItem::RejectArguments arguments_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<FriendListItem> row_;
    std::shared_ptr<PictureButton> run_;
    std::shared_ptr<PictureButton> cancel_;
};

} // namespace tav
