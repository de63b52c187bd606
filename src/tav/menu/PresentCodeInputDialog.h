// Redeeming a present code: typed into the platform's text input (letters and digits, at most 16),
// sent to the server, and on acceptance the presents wait in the present box. The dialog stays
// open with an empty field for a further code.
#pragma once

#include "zokr/ZoState.h"

#include <memory>
#include <string>

namespace tav {

class NativeInputField;
class PictureButton;
class UiLoads;
class ZoTextLabel;

class PresentCodeInputDialog : public zokr::ZoState {
public:
    static constexpr int WINDOW_WIDTH = 680;
    static constexpr int WINDOW_HEIGHT = 470;
    static constexpr int FORM_WIDTH = 520;
    static constexpr int FORM_HEIGHT = 70;
    static constexpr int CODE_LENGTH_MAX = 16;
    static constexpr const char* CODE_CHARACTERS = "a-zA-Z0-9";
    static constexpr uint32_t ERROR_COLOR = 0xFFFF4040;
    static constexpr uint32_t ACCEPT_COLOR = 0xFFFFFFFF;

    PresentCodeInputDialog();
    static void show();

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    const std::shared_ptr<NativeInputField>& field() const { return field_; }
    const std::shared_ptr<ZoTextLabel>& statusLabel() const { return status_; }
    uint32_t statusColor() const { return statusColor_; }
    const std::shared_ptr<PictureButton>& okButton() const { return ok_; }
    const std::shared_ptr<PictureButton>& cancelButton() const { return cancel_; }

private:
    void changed();
    void send();
    void showStatus(const std::string& text, uint32_t color);

    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<NativeInputField> field_;
    std::shared_ptr<ZoTextLabel> status_;
    uint32_t statusColor_ = ACCEPT_COLOR;
    std::shared_ptr<PictureButton> ok_;
    std::shared_ptr<PictureButton> cancel_;
    bool sending_ = false;
};

} // namespace tav
