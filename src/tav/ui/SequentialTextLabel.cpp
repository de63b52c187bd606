/*
 * Types by setting ever longer prefixes of the original text, with the reveal supplying the count.
 */
#include "tav/ui/SequentialTextLabel.h"

#include "tav/ui/CommonUIDesc.h"

#include "zokr/util/ZoUtf8.h"

#include <algorithm>

namespace tav {

SequentialTextLabel::SequentialTextLabel(const std::string& text, int width, int size,
                                         std::optional<plat::BitmapFilter> filter, uint32_t colour,
                                         const std::string& alignment)
    : ZoTextLabel(0, 0, uint32_t(std::max(0, width)), CommonUIDesc::gothicFontName, size, std::move(filter), colour,
                  alignment, 0, std::nullopt, true)
    , originalText_(text)
    , length_(int32_t(zokr::ZoUtf8::utf16Length(text)))
    , reveal_([this] { return reveal_.count() >= length_; },
              [this](int32_t count) {
                  // The count can pass the end: with 4 of 10 units shown, a negative speed adds 10
                  // and makes 14, which is cut back to 10.
                  setText(zokr::ZoUtf8::prefixByUtf16(originalText_, size_t(std::min(count, length_))));
              })
{
    // The texture is made at three-line size before anything is typed.
    setText("a \n a \n a");
    setText("");
}

void SequentialTextLabel::startText(double speed, std::function<void()> callback)
{
    // Needs the label to be held by a shared pointer already, so this cannot be called from a
    // constructor.
    reveal_.start(shared_from_this(), speed, std::move(callback), length_);
}

} // namespace tav
