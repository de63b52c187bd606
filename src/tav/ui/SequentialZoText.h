// A bitmap-font text typed out letter by letter: the talk scenes' sentences in most locales.
#pragma once

#include "tav/ui/SequentialGlyphText.h"

#include "zokr/text/ZoText.h"

namespace tav {

class SequentialZoText : public SequentialGlyphText<zokr::ZoText> {
public:
    SequentialZoText(const std::string& text, int width, int size,
                     std::optional<plat::BitmapFilter> filter = std::nullopt, uint32_t colour = 0xFF333333,
                     const std::string& alignment = "left")
        : SequentialGlyphText(text, width, size, filter, colour, alignment)
    {
    }
    std::string className() const override { return "SequentialZoText"; }
};

} // namespace tav
