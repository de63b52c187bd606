// A text shaped and broken into lines: glyphs positioned along each line from the line's start,
// with the line metrics of the font the text is set in.
#pragma once

#include "platform/bitmap/TextFormat.h"
#include "platform/bitmap/freetype/FontRegistry.h"

#include <string>
#include <vector>

namespace plat {

struct PlacedGlyph {
    StyledFace face;
    uint32_t glyph = 0;
    // From the line's start along the baseline, and upward from it, in pixels.
    double x = 0;
    double rise = 0;
};

struct LaidOutLine {
    size_t firstGlyph = 0;
    size_t endGlyph = 0;
    double width = 0;
    // The line's bytes in the source text, with its trailing spaces and its newline.
    size_t byteStart = 0;
    size_t byteEnd = 0;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<LaidOutLine> lines;
    double ascent = 0;
    double descent = 0;
    double textWidth = 0;
    double textHeight = 0;
    double size = 12;
    std::vector<std::string> families;
    int missing = 0;

    // wrapWidth is the width lines must fit in; 0 or less breaks only at newlines.
    static TextLayout compute(const std::string& text, const TextFormat& format, bool embedded, double wrapWidth);
    double lineHeight() const { return ascent + descent; }
};

} // namespace plat
