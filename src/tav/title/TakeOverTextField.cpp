#include "tav/title/TakeOverTextField.h"

#include "zokr/util/ZoUtf8.h"

namespace tav {

TakeOverTextField::TakeOverTextField(double x, double y, double width, double height, size_t maxChars,
                                     bool lettersAndDigits, bool masked)
    : x(x)
    , y(y)
    , width(width)
    , height(height)
    , maxChars_(maxChars)
    , lettersAndDigits_(lettersAndDigits)
    , masked_(masked)
{
}

void TakeOverTextField::setText(const std::string& text)
{
    if (disposed_)
        return;
    std::string kept;
    for (char32_t c : zokr::ZoUtf8::decode(text)) {
        const bool allowed = !lettersAndDigits_ || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!allowed)
            continue;
        const std::string next = kept + zokr::ZoUtf8::encode(c);
        if (zokr::ZoUtf8::utf16Length(next) > maxChars_)
            break;
        kept = next;
    }
    if (kept == text_)
        return;
    text_ = kept;
    if (onChange)
        onChange();
}

std::string TakeOverTextField::shownText() const
{
    if (!masked_)
        return text_;
    return std::string(zokr::ZoUtf8::decode(text_).size(), '*');
}

void TakeOverTextField::dispose()
{
    disposed_ = true;
    visible = false;
    onChange = nullptr;
}

} // namespace tav
