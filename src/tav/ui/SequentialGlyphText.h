// The typewriter on an engine glyph text (ZoText or ZoWrapText): a font of exactly the text's own
// characters, made for this one text and freed with it, and a letter limit raised step by step.
// Wait marks count toward the limit, so "@[WAIT30]" holds the text as long as 30 letters would.
#pragma once

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/SequentialReveal.h"

#include "zokr/text/ZoFont.h"
#include "zokr/util/ZoUtf8.h"

#include "platform/bitmap/BitmapFilter.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tav {

template <class Text> class SequentialGlyphText : public Text {
public:
    // Letters per second; a negative speed reveals the rest at the next step.
    void startText(double speed, std::function<void()> callback)
    {
        reveal_.start(this->shared_from_this(), speed, std::move(callback), fullLength_);
    }
    void forwardText() { reveal_.forward(); }

    const std::string& originalText() const { return originalText_; }
    double textSpeed() const { return reveal_.textSpeed; }
    int32_t letterLimit() const { return this->limitLetters; }
    bool lettersLimited() const { return this->buildLettersLimitted; }
    const std::shared_ptr<zokr::ZoFont>& ownFont() const { return font_; }

    void dispose() override
    {
        Text::dispose();
        if (font_)
            font_->dispose();
        font_.reset();
    }

protected:
    template <class... Extra>
    SequentialGlyphText(const std::string& text, int width, int size, const std::optional<plat::BitmapFilter>& filter,
                        uint32_t colour, const std::string& alignment, Extra... extra)
        : Text(0, 0, makeFont(text, size, filter.has_value()), text, unsigned(std::max(0, width)), alignment, 0,
               extra...)
        , originalText_(text)
        , fullLength_(int32_t(zokr::ZoUtf8::utf16Length(text)))
        , font_(this->font)
        , reveal_([this] { return !this->buildLettersLimitted; },
                  [this](int32_t count) {
                      this->limitLetters = count;
                      this->build();
                  })
    {
        this->baseTextColor.setHex(colour);
        this->color(0xFFFFFFFF);
    }

private:
    // Only the presence of a filter counts: the outline is the font builder's own black glow.
    static std::shared_ptr<zokr::ZoFont> makeFont(const std::string& text, int size, bool outline)
    {
        return zokr::ZoFont::fromFontFixed(CommonUIDesc::gothicFontName, unsigned(std::max(1, size)), true, outline, -3,
                                           2, 0xFFFFFF, text);
    }

    std::string originalText_;
    int32_t fullLength_;
    std::shared_ptr<zokr::ZoFont> font_;
    SequentialReveal reveal_;
};

} // namespace tav
