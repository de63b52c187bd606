// The layout shared by the text entities: measuring a text into lines, the word wrap of the
// wrapping text, and building one textured quad per visible glyph with the inline codes applied
// and the type-on letter limit observed.
#pragma once

#include "zokr/text/ZoGlyphLookup.h"
#include "zokr/text/ZoTextLimitStrategy.h"
#include "zokr/text/ZoTextLine.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zokr {

// ZoText applies a code once where it stands; ZoWrapText toggles a code on and off and applies the
// code that is on before every character.
enum class ZoTextFlavor { TEXT, WRAP_TEXT };

struct ZoTextGeometry {
    static constexpr int FLOATS_PER_VERTEX = 8;

    // Four vertices per glyph (top-left, top-right, bottom-left, bottom-right): x, y, u, v, r, g, b, a.
    std::vector<float> vertices;
    // Six per glyph: n, n+1, n+2, n+1, n+2, n+3.
    std::vector<uint32_t> indices;
    // The widest line started; valid after every build.
    int width = 0;
    // The lines laid out in full, less the last line's spacing; valid only when glyphs were laid out.
    double height = 0;
    bool lettersLimitted = false;

    size_t glyphs() const { return indices.size() / 6; }
};

struct ZoTextLayoutOptions {
    ZoTextFlavor flavor = ZoTextFlavor::TEXT;
    std::string align = "left";
    unsigned requestedWidth = 0;
    int32_t limitLetters = 2147483647;
    // Red, green, blue, alpha, 0 to 1.
    std::array<double, 4> baseColor{1, 1, 1, 1};
};

class ZoTextLayout {
public:
    // ZoText's measure: lines at every newline, none broken by width.
    static std::vector<ZoTextLine> measure(std::string_view text, const ZoGlyphLookup& font, ZoTextFlavor flavor);
    // ZoWrapText's word wrap at the width (0: only newlines break).
    static std::vector<ZoTextLine> wrap(std::string_view text, const ZoGlyphLookup& font, unsigned width);
    // Keeps the first or last `limit` lines when there are more.
    static void keep(std::vector<ZoTextLine>& lines, const ZoTextLimitStrategy* strategy);

    static ZoTextGeometry build(const std::vector<ZoTextLine>& lines, const ZoGlyphLookup& font,
                                const ZoTextLayoutOptions& options);

    // The characters of a text, one code point each; a malformed byte is a character of its own.
    static std::vector<std::string_view> characters(std::string_view text);
};

} // namespace zokr
