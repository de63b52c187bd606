// What the text layouts read of a font: each character's glyph (its size and atlas rectangle),
// the line height, the spacing after glyphs and lines, and the size the font was rendered at.
#pragma once

#include <string_view>

namespace zokr {

struct ZoLayoutGlyph {
    unsigned width = 0;
    unsigned height = 0;
    // The glyph's rectangle in the atlas, in texture units.
    double u = 0, v = 0, uvWidth = 0, uvHeight = 0;
};

class ZoGlyphLookup {
public:
    virtual ~ZoGlyphLookup() = default;
    // False when the font has no glyph for the character.
    virtual bool glyph(std::string_view character, ZoLayoutGlyph& out) const = 0;
    virtual unsigned lineHeight() const = 0;
    virtual double spacingX() const = 0;
    virtual double spacingY() const = 0;
    virtual unsigned renderedSize() const = 0;

    unsigned characterWidth(std::string_view character) const
    {
        ZoLayoutGlyph g;
        return glyph(character, g) ? g.width : 0;
    }
};

} // namespace zokr
