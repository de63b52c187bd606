// A wrapping bitmap-font text typed out letter by letter: the talk scenes' sentences where the
// language needs lines broken at the width.
#pragma once

#include "tav/ui/SequentialGlyphText.h"

#include "zokr/text/ZoWrapText.h"

namespace tav {

class SequentialZoWrapText : public SequentialGlyphText<zokr::ZoWrapText> {
public:
    SequentialZoWrapText(const std::string& text, int width, int size,
                         std::optional<plat::BitmapFilter> filter = std::nullopt, uint32_t colour = 0xFF333333,
                         const std::string& alignment = "left", bool wrap = false)
        : SequentialGlyphText(text, width, size, filter, colour, alignment, wrap)
    {
    }
    std::string className() const override { return "SequentialZoWrapText"; }
};

} // namespace tav
