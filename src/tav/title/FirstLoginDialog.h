// The name entry of a new player: a text field of the platform for the name (at most 10 UTF-16
// units), the length check as it is typed, the confirmation, and the first-login record sent to
// the server with the device's time zone, the push token held when the dialog was built and the
// locale. Once the server accepts the name it goes into the player model, the dialog closes and
// calls back; a refused name leaves it open with its error line.
#pragma once

#include "zokr/ZoState.h"

#include "tav/data/compati/Value.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tav {

class NativeInputField;
class PictureButton;
class UiLoads;
class ZoTextLabel;

class FirstLoginDialog : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "FirstLoginDialog";
    static constexpr int NAME_MIN = 2;
    static constexpr int NAME_MAX_LENGTH = 10;
    static constexpr double FIELD_FONT_SIZE = 30;
    static constexpr uint32_t ERROR_COLOR = 0xFFFF5040;
    using Callback = std::function<void()>;

    explicit FirstLoginDialog(Callback callback);
    ~FirstLoginDialog() override;
    static std::shared_ptr<FirstLoginDialog> show(Callback callback);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    // The name's length once its blanks at both ends are cut, in UTF-16 units.
    static size_t trimmedLength(const std::string& name);

    const std::shared_ptr<NativeInputField>& nativeInput() const { return input_; }
    const std::shared_ptr<ZoTextLabel>& errorLabel() const { return error_; }
    const std::shared_ptr<PictureButton>& okButton() const { return okButton_; }
    const std::string& pushToken() const { return pushToken_; }
    bool okEnabled() const { return okEnabled_; }

private:
    bool checkInputNameLength();
    void pressOk();
    void send(const std::string& name);
    void answered(const std::string& name, const Value& reply);
    void setError(const std::string& key);
    void enableOk();

    Callback callback_;
    std::string pushToken_;
    bool publisher_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<NativeInputField> input_;
    std::shared_ptr<ZoTextLabel> error_;
    std::shared_ptr<PictureButton> okButton_;
    bool okEnabled_ = false;
};

} // namespace tav
