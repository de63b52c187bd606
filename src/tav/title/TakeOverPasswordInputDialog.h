// The password entry of the take-over issue: the password typed twice, checked on every change and
// again at OK, reported once the entry has closed. Cancel and the back key report nothing.
#pragma once

#include "tav/title/AccountDialog.h"

#include <functional>
#include <memory>
#include <string>

namespace tav {

class PictureButton;
class TakeOverTextField;
class ZoTextLabel;

class TakeOverPasswordInputDialog : public AccountDialog {
public:
    static constexpr double WIDTH = 660;
    static constexpr double HEIGHT = 408;
    static constexpr double RAISE = 80;

    explicit TakeOverPasswordInputDialog(std::function<void(const std::string&)> callback);

    void create() override;
    void dispose() override;

    // Every character in 0..127, or every one in the half-width katakana block; an empty text passes.
    static bool checkHalf(const std::string& text);
    // Whether the password's length (UTF-16 units) lies within the take-over's limits.
    static bool checkLength(const std::string& text);

    const std::shared_ptr<TakeOverTextField>& firstField() const { return fields_[0]; }
    const std::shared_ptr<TakeOverTextField>& secondField() const { return fields_[1]; }
    const std::shared_ptr<PictureButton>& okButton() const { return okButton_; }
    const std::shared_ptr<PictureButton>& cancelButton() const { return cancelButton_; }
    std::string errorText() const;

private:
    bool checkPassword();
    void pressOk();
    void setError(const std::string& text);

    std::function<void(const std::string&)> callback_;
    std::shared_ptr<TakeOverTextField> fields_[2];
    std::shared_ptr<ZoTextLabel> errorLabel_;
    std::shared_ptr<PictureButton> okButton_;
    std::shared_ptr<PictureButton> cancelButton_;
};

} // namespace tav
