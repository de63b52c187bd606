// The CPU half of the glyph-atlas fonts: characters of a named font rendered one by one into
// cells laid side by side, or cut from a packaged picture strip. Cells run in one row; an atlas
// that would be wider than MAX_ROW_WIDTH continues on further rows, because phones' GPUs take no
// wider texture.
#pragma once

#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/GlowFilter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zokr {

// One glyph: its size, and where it lies in the atlas, in pixels.
struct ZoFontAtlasCell {
    std::string character;
    unsigned width = 0;
    unsigned height = 0;
    int x = 0;
    int y = 0;
};

// What a fixed (game) atlas is asked for, with the two facts of the engine its rules read.
struct ZoFixedFontRequest {
    std::string fontName;
    unsigned size = 12;
    bool bold = false;
    bool outline = false;
    int hspacing = -1;
    int vspacing = 1;
    uint32_t color = 0xFFFFFF;
    std::string alphabet = " 1234567890-_+/";
    std::optional<plat::GlowFilter> filter;
    std::string locale = "ja";
    bool android = false;
};

class ZoFontAtlas {
public:
    plat::Bitmap bitmap;
    // In alphabet order; a repeated character of a rendered (not fixed) font has a cell per repeat.
    std::vector<ZoFontAtlasCell> cells;
    // The tallest cell, margins included, or the band height of a strip.
    unsigned height = 0;
    // The fixed cell width of a strip font; 0 otherwise.
    unsigned width = 0;
    int hspacing = 0;
    int vspacing = 0;
    // The size a fixed atlas was rendered at, after its name rules; 0 for the others.
    unsigned fontSize = 0;
    // The line leading the name rules chose for the text box.
    double leading = 0;
    bool embeddedFonts = true;
    std::string renderedFontName;

    static ZoFontAtlas renderFixed(const ZoFixedFontRequest& request);
    static ZoFontAtlas render(const std::string& fontName, bool embedded, unsigned size, bool bold, bool italic,
                              int hspacing, int vspacing, const std::string& alphabet);
    static ZoFontAtlas fromStrip(const plat::Bitmap& picture, int hspacing, int vspacing, unsigned width,
                                 unsigned height, const std::string& alphabet);

    // The outline glow of a fixed atlas when the caller gives none.
    static plat::GlowFilter defaultGlow(unsigned size);

    static constexpr int MAX_ROW_WIDTH = 4096;
    static constexpr int OUTLINE_MARGIN = 3;
    // Every printable ASCII character but the backquote and the vertical bar.
    static const std::string DEFAULT_ALPHABET;

private:
    // Lays the cells out in rows and copies their pictures into the atlas.
    void pack(const std::vector<plat::Bitmap>& pictures, int margin);
};

} // namespace zokr
