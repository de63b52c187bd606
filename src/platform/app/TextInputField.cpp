/*
 * Keeps a field's UTF-8 text, its composition and its hold on the keyboard in step. Whatever
 * enters the text passes through accept, which filters by code point and stops at the maximum. The
 * fields share one pointer to the keyboard's owner, which focus, blur and the destructor maintain.
 * State is changed before a callback runs, so the callback sees the result.
 */
#include "platform/app/TextInputField.h"

#include <vector>

namespace plat {

namespace {

// One code point of UTF-8 at text[i], advancing i; a malformed sequence yields its first byte.
char32_t next(const std::string& text, size_t& i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    const int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
    // The last byte of the sequence is at i + extra and must exist. A failure still advances by
    // one byte, so the callers' loops end.
    if (extra < 0 || i + size_t(extra) >= text.size()) {
        ++i;
        return lead;
    }
    // The mask drops the length bits: for C3 A9, 0x3F >> 1 leaves 3 of the lead, and 3 << 6 | 0x29
    // gives 0xE9.
    char32_t c = extra == 0 ? lead : char32_t(lead & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + size_t(k)) & 0xC0) != 0x80) {
            ++i;
            return lead;
        }
        c = (c << 6) | (byte(i + size_t(k)) & 0x3F);
    }
    i += size_t(extra) + 1;
    return c;
}

// There is one keyboard: the field that has it, if any.
TextInputField* keyboardOwner = nullptr;

} // namespace

TextInputField::TextInputField(TextInputOptions options)
    : options_(std::move(options))
{
}

TextInputField::~TextInputField()
{
    // The pointer does not own the field; left in place, the next focus() would blur a destroyed
    // one. No loss of focus is reported here.
    if (keyboardOwner == this)
        keyboardOwner = nullptr;
}

size_t TextInputField::utf16Length(const std::string& text)
{
    size_t units = 0;
    for (size_t i = 0; i < text.size();)
        units += next(text, i) >= 0x10000 ? 2 : 1;
    return units;
}

bool TextInputField::allowed(char32_t c) const
{
    const std::string& set = options_.restrict;
    if (set.empty())
        return true;
    std::vector<char32_t> chars;
    for (size_t i = 0; i < set.size();)
        chars.push_back(next(set, i));
    for (size_t k = 0; k < chars.size(); ++k) {
        // In "0-9-" the first three make a range, and the last '-' has nothing after it, so it
        // stands for itself.
        if (k + 2 < chars.size() && chars[k + 1] == U'-') {
            if (c >= chars[k] && c <= chars[k + 2])
                return true;
            k += 2;
        } else if (chars[k] == c) {
            return true;
        }
    }
    return false;
}

std::string TextInputField::accept(const std::string& kept, const std::string& input) const
{
    size_t units = utf16Length(kept);
    std::string taken;
    for (size_t i = 0; i < input.size();) {
        const size_t start = i;
        const char32_t c = next(input, i);
        // A multi-line field takes line breaks even when its restrict set does not list them.
        const bool lineBreak = c == U'\n' && options_.multiline;
        if (!allowed(c) && !lineBreak)
            continue;
        if (c < 0x20 && !lineBreak)
            continue;
        const size_t width = c >= 0x10000 ? 2 : 1;
        // With a maximum of 5 and 4 units kept, an emoji needs 2 and ends the loop; a narrower
        // character after it is not tried, so the text is cut and not thinned out.
        if (options_.maxChars > 0 && units + width > size_t(options_.maxChars))
            break;
        units += width;
        taken.append(input, start, i - start);
    }
    return taken;
}

void TextInputField::setText(const std::string& text)
{
    text_ = accept("", text);
    composition_.clear();
}

void TextInputField::pressReturn()
{
    if (options_.multiline)
        insert("\n");
    else
        blur();
}

void TextInputField::setBounds(int x, int y, int width, int height)
{
    options_.x = x;
    options_.y = y;
    options_.width = width;
    options_.height = height;
}

void TextInputField::setVisible(bool visible)
{
    visible_ = visible;
    if (!visible)
        blur();
}

void TextInputField::focus()
{
    if (disposed_ || !visible_ || focused_)
        return;
    // The old owner blurs first, so its loss is reported before this field's gain.
    if (keyboardOwner && keyboardOwner != this)
        keyboardOwner->blur();
    focused_ = true;
    keyboardOwner = this;
    if (onFocus_)
        onFocus_(true);
}

void TextInputField::blur()
{
    if (!focused_)
        return;
    focused_ = false;
    if (keyboardOwner == this)
        keyboardOwner = nullptr;
    composition_.clear();
    if (onFocus_)
        onFocus_(false);
}

void TextInputField::dispose()
{
    // Must come before onFocus_ is cleared, or the loss of the keyboard would go unreported.
    blur();
    disposed_ = true;
    onChange_ = nullptr;
    onFocus_ = nullptr;
}

void TextInputField::insert(const std::string& committed)
{
    // A commit ends the composition even when none of its text is accepted.
    composition_.clear();
    if (disposed_)
        return;
    const std::string taken = accept(text_, committed);
    if (taken.empty())
        return;
    text_ += taken;
    changed();
}

void TextInputField::compose(const std::string& preedit)
{
    if (!disposed_)
        composition_ = preedit;
}

void TextInputField::deleteBackward()
{
    if (disposed_ || text_.empty())
        return;
    // Steps back over continuation bytes (10xxxxxx) to the lead byte, so a character of several
    // bytes goes whole.
    size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80)
        --cut;
    text_.erase(cut);
    changed();
}

void TextInputField::changed()
{
    if (onChange_)
        onChange_();
}

} // namespace plat
