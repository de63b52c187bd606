// Captions drawn as their words: set in the locale's font through the client's own text fields,
// fitted to a box, with an outline that keeps them readable over any picture.
#pragma once

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <string>

namespace assetgen {

class Words {
public:
    struct Style {
        uint32_t color = 0xFFFFFFFF;
        uint32_t outline = 0xFF1A1F2E;
        // Pixels of outline around every stroke; 0 for none.
        int outlineWidth = 2;
        bool bold = true;
        // The largest size tried, in pixels; the words shrink until they fit.
        double maxSize = 40;
        // How narrow the words may be drawn to fit a box too narrow for them (1: never narrower).
        double condense = 1;
        // The letters' own strokes, not the line with its room above and below them, fill the
        // box's height: for a tag the game draws far smaller than its picture.
        bool fillHeight = false;
    };

    // The words centred in the box (x, y, w, h) of the canvas.
    static void draw(plat::Bitmap& canvas, const std::string& text, const std::string& locale, int x, int y, int w, int h,
                     const Style& style);
    // The font name of a locale: each script in a font that has it.
    static std::string fontOf(const std::string& locale);
};

} // namespace assetgen
