// The take-over's use dialog: the code and the password issued on the other device. OK hands both
// to the caller with done(result); 25 closes the dialog, any other result shows its error line and
// leaves the dialog open for another try. Cancel and the back key close it and report nothing.
#pragma once

#include "tav/title/AccountDialog.h"

#include <functional>
#include <memory>
#include <string>

namespace tav {

class PictureButton;
class TakeOverTextField;
class ZoTextLabel;

class TakeOverCodeUseDialog : public AccountDialog {
public:
    using Callback = std::function<void(const std::string& code, const std::string& password,
                                        std::function<void(int)> done)>;
    static constexpr double WIDTH = 708;
    static constexpr double HEIGHT = 500;

    explicit TakeOverCodeUseDialog(Callback callback);

    void create() override;
    void dispose() override;

    // The error line's text key of a result.
    static std::string errorKeyOf(int result);

    const std::shared_ptr<TakeOverTextField>& codeField() const { return codeField_; }
    const std::shared_ptr<TakeOverTextField>& passwordField() const { return passwordField_; }
    const std::shared_ptr<PictureButton>& okButton() const { return okButton_; }
    const std::shared_ptr<PictureButton>& cancelButton() const { return cancelButton_; }
    // The error line shown; empty when none.
    std::string errorText() const;
    bool isTakeoverCodeOK() const { return codeOk_; }
    bool isTakeoverPasswordOK() const { return passwordOk_; }

private:
    void inputTextCallback();
    void inputPassWordTextCallback();
    void refreshOk();
    void pressOk();
    void done(int result);
    void showErrorLabel(int result);
    void removeErrorLabel();

    Callback callback_;
    double left_ = 0;
    double top_ = 0;
    double errorY_ = 0;
    bool codeOk_ = false;
    bool passwordOk_ = false;
    std::shared_ptr<TakeOverTextField> codeField_;
    std::shared_ptr<TakeOverTextField> passwordField_;
    std::shared_ptr<ZoTextLabel> errorLabel_;
    std::shared_ptr<PictureButton> okButton_;
    std::shared_ptr<PictureButton> cancelButton_;
};

} // namespace tav
