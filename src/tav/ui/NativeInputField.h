// A text-input field of the platform laid over the canvas: on a phone the native field itself, on
// the desktop the platform's text input typing into it while the game draws it, its text (with the
// input method's composition after it, and a caret while it has the keyboard) in its font and
// colour over the box. Its box is given on the canvas; the platform gets it times the zoom plus
// the letterbox offsets. A tap on the box gives it the keyboard.
#pragma once

#include "zokr/ZoGroup.h"

#include "platform/app/TextInputField.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zokr {
class ZoExtendedSprite;
}

namespace tav {

class ZoTextLabel;

class NativeInputField : public zokr::ZoGroup {
public:
    // How far a left- or right-aligned text stands in from the box's side.
    static constexpr double TEXT_INSET = 8;

    // The options' box and font size are on the canvas. The field takes the keyboard at once unless
    // told not to.
    NativeInputField(double x, double y, double width, double height, plat::TextInputOptions options,
                     bool takeKeyboard = true);
    ~NativeInputField() override;

    // The options of the game's form fields: dark bold text, closed by "done".
    static plat::TextInputOptions formOptions(double fontSize, plat::TextInputOptions::Align align, int maxChars,
                                              const std::string& keyboard = "default");

    const std::string& text() const { return field_->text(); }
    void setText(const std::string& text);
    // Runs after every change the user makes to the text.
    void setOnChange(std::function<void()> onChange);
    // Shown, the field takes the keyboard; hidden, it gives it up.
    void setVisible(bool visible) override;
    void focus() { field_->focus(); }
    void update() override;
    void dispose() override;

    const std::shared_ptr<plat::TextInputField>& field() const { return field_; }
    // What is drawn: the text, the composition and the caret.
    std::string shownText() const;

private:
    std::shared_ptr<plat::TextInputField> field_;
    std::shared_ptr<ZoTextLabel> label_;
    std::shared_ptr<zokr::ZoExtendedSprite> box_;
    std::string shown_;
    bool attached_ = false;
};

} // namespace tav
