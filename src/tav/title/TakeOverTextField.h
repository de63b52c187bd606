// A native text-input field of the take-over dialogs, lying over the canvas at a frame of the
// dialog: its text held to a maximum of UTF-16 units and, when given, to the allowed characters
// (letters and digits), masked where it holds a password, and told to its owner on every change.
// It draws nothing of its own on the canvas; the owner hides it while a dialog of its own covers it.
#pragma once

#include <functional>
#include <string>

namespace tav {

class TakeOverTextField {
public:
    static constexpr const char* LETTERS_AND_DIGITS = "a-zA-Z0-9";

    TakeOverTextField(double x, double y, double width, double height, size_t maxChars, bool lettersAndDigits,
                      bool masked);

    // As typed: characters that are not allowed are refused, and typing stops at the maximum.
    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    // What the field shows: the text, or one mark per character when masked.
    std::string shownText() const;

    bool masked() const { return masked_; }
    size_t maxChars() const { return maxChars_; }
    double x, y, width, height;
    bool visible = true;
    bool focused = false;
    std::function<void()> onChange;
    void dispose();
    bool disposed() const { return disposed_; }

private:
    size_t maxChars_;
    bool lettersAndDigits_;
    bool masked_;
    bool disposed_ = false;
    std::string text_;
};

} // namespace tav
