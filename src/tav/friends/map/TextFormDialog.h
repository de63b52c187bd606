// What the one-text dialogs of mail and profiles share: a window with a title, a form box with the
// platform's text input over it, a description, a red error line checked at every change, and OK
// and cancel buttons; OK hands the text to the dialog, which sends it.
#pragma once

#include "zokr/ZoState.h"

#include <memory>
#include <string>

namespace tav {

class NativeInputField;
class PictureButton;
class UiLoads;
class ZoTextLabel;

class TextFormDialog : public zokr::ZoState {
public:
    static constexpr int WINDOW_WIDTH = 640;
    static constexpr int WINDOW_HEIGHT = 470;
    static constexpr int FORM_WIDTH = 560;
    static constexpr int FORM_HEIGHT = 150;
    static constexpr int BUTTON_WIDTH = 210;
    static constexpr int BUTTON_HEIGHT = 81;

    TextFormDialog();

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    const std::shared_ptr<NativeInputField>& field() const { return field_; }
    const std::shared_ptr<ZoTextLabel>& errorLabel() const { return error_; }
    const std::shared_ptr<PictureButton>& okButton() const { return ok_; }
    const std::shared_ptr<PictureButton>& cancelButton() const { return cancel_; }

protected:
    virtual std::string title() const = 0;
    virtual std::string description() const = 0;
    virtual int maxCharacters() const = 0;
    // The error of the text as typed, empty when it may be sent.
    virtual std::string lengthError(const std::string& text) const = 0;
    // OK with a text that may be sent; the field is hidden until refused() shows it again.
    virtual void send(const std::string& text) = 0;
    virtual bool backKeyCancels() const { return false; }
    // Put into the field once it is built; OK waits for the player's own change.
    virtual std::string initialText() const { return ""; }
    // The server refused the text: the field again, with the refusal.
    void refused(const std::string& error);

private:
    void changed();

    bool publisher_ = false;
    bool sending_ = false;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<NativeInputField> field_;
    std::shared_ptr<ZoTextLabel> error_;
    std::shared_ptr<PictureButton> ok_;
    std::shared_ptr<PictureButton> cancel_;
};

} // namespace tav
