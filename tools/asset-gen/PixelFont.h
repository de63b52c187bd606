// A 5 × 7 pixel font for labels on placeholder pictures: digits, letters (drawn as capitals),
// "_", "-", ".", "%" and space; other characters draw as a box.
#pragma once

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <string>

namespace assetgen {

class PixelFont {
public:
    static constexpr int GLYPH_WIDTH = 5;
    static constexpr int GLYPH_HEIGHT = 7;
    // One column of space after every glyph.
    static constexpr int ADVANCE = GLYPH_WIDTH + 1;

    static int width(const std::string& text, int scale) { return int(text.size()) * ADVANCE * scale - scale; }
    static void draw(plat::Bitmap& canvas, const std::string& text, int x, int y, int scale, uint32_t argb);
};

} // namespace assetgen
