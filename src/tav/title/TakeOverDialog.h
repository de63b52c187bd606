// The take-over chooser of the title screen: issue a code on this device, or use one issued on
// another. It answers 0 or 1 once it has closed; its close button and the back key answer nothing.
#pragma once

#include "tav/title/AccountDialog.h"

#include <functional>
#include <memory>

namespace tav {

class PictureButton;

class TakeOverDialog : public AccountDialog {
public:
    static constexpr double WIDTH = 920;
    static constexpr double HEIGHT = 570;
    static constexpr int CHOICE_ISSUE = 0;
    static constexpr int CHOICE_USE = 1;

    explicit TakeOverDialog(std::function<void(int)> callback);

    void create() override;

    const std::shared_ptr<PictureButton>& issueButton() const { return issueButton_; }
    const std::shared_ptr<PictureButton>& useButton() const { return useButton_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return closeButton_; }

private:
    std::function<void(int)> callback_;
    std::shared_ptr<PictureButton> issueButton_;
    std::shared_ptr<PictureButton> useButton_;
    std::shared_ptr<PictureButton> closeButton_;
};

} // namespace tav
