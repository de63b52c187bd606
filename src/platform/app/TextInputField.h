// One text-input field of the platform, laid over the canvas: its text and the input method's
// composition not yet committed, its box on the screen, what it accepts (a maximum counted in
// UTF-16 units, as the server counts, and a set of allowed characters), whether it shows and has
// the keyboard. The keyboard and the input method feed it through insert, compose, deleteBackward
// and pressReturn; every change of the text is reported once.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace plat {

struct TextInputOptions {
    // The box in window pixels.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    double fontSize = 12;
    uint32_t color = 0xFF000000;
    bool bold = false;
    enum class Align { Left, Center, Right } align = Align::Left;
    // The most UTF-16 units the text holds; 0 for no limit.
    int maxChars = 0;
    // The soft keyboard a phone would show: "default", "contact", "email", "number".
    std::string keyboard = "default";
    std::string returnLabel = "done";
    bool masked = false;
    // Several lines: the return key writes a line break instead of closing the keyboard, and
    // line breaks typed or pasted stay in the text.
    bool multiline = false;
    // Allowed characters as single ones and ranges ("a-zA-Z0-9"); empty allows every character.
    std::string restrict;
};

class TextInputField {
public:
    explicit TextInputField(TextInputOptions options);
    virtual ~TextInputField();
    TextInputField(const TextInputField&) = delete;
    TextInputField& operator=(const TextInputField&) = delete;

    const std::string& text() const { return text_; }
    // Replaced as typing would leave it: characters not allowed dropped, cut at the maximum. No
    // change is reported.
    void setText(const std::string& text);
    // What the input method is composing, shown after the text until it is committed.
    const std::string& composition() const { return composition_; }

    const TextInputOptions& options() const { return options_; }
    void setBounds(int x, int y, int width, int height);
    bool visible() const { return visible_; }
    // A hidden field gives up the keyboard.
    void setVisible(bool visible);
    bool focused() const { return focused_; }
    // Taking the keyboard takes it from the field that had it.
    virtual void focus();
    virtual void blur();
    // Runs after every change of the text.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }
    void setOnFocusChange(std::function<void(bool)> onFocus) { onFocus_ = std::move(onFocus); }
    // A disposed field takes no more input and reports nothing.
    void dispose();
    bool disposed() const { return disposed_; }

    // ---- what the keyboard and the input method deliver ----

    // Committed text at the end: what is allowed and still fits is taken.
    void insert(const std::string& committed);
    void compose(const std::string& preedit);
    // Removes the last character (one code point).
    void deleteBackward();
    // The return key: the keyboard closes, or a multi-line field takes a line break.
    void pressReturn();

    // UTF-16 units of a UTF-8 text; a malformed byte counts as one unit.
    static size_t utf16Length(const std::string& text);

private:
    bool allowed(char32_t c) const;
    // The part of `input` that is allowed and fits after `kept`.
    std::string accept(const std::string& kept, const std::string& input) const;
    void changed();

    TextInputOptions options_;
    std::string text_;
    std::string composition_;
    bool visible_ = true;
    bool focused_ = false;
    bool disposed_ = false;
    std::function<void()> onChange_;
    std::function<void(bool)> onFocus_;
};

} // namespace plat
