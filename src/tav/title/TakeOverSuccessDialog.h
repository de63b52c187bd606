// The notice that the account has moved to this device; its button (and the back key) closes it
// and then runs the callback, the login as that account.
#pragma once

#include "tav/title/AccountDialog.h"

#include <functional>
#include <memory>

namespace tav {

class PictureButton;

class TakeOverSuccessDialog : public AccountDialog {
public:
    static constexpr double WIDTH = 560;
    static constexpr double HEIGHT = 320;

    explicit TakeOverSuccessDialog(std::function<void()> callback);

    void create() override;

    const std::shared_ptr<PictureButton>& button() const { return button_; }

private:
    std::function<void()> callback_;
    std::shared_ptr<PictureButton> button_;
};

} // namespace tav
