// A glyph-atlas font: one texture holding a picture of every character the font offers, and the
// table of each character's size and atlas rectangle. Fonts are built at run time from a named
// font (most of the game's for exactly the characters of one text) or read from a picture strip.
#pragma once

#include "zokr/ZoLostContextHandler.h"
#include "zokr/ZoPoint.h"
#include "zokr/render/ZoEmbeddedImage.h"
#include "zokr/render/ZoTexture.h"
#include "zokr/text/ZoCharacter.h"
#include "zokr/text/ZoFontAtlas.h"
#include "zokr/text/ZoGlyphLookup.h"

#include "platform/bitmap/GlowFilter.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zokr {

class ZoFont : public ZoLostContextHandler, private ZoGlyphLookup {
public:
    static constexpr const char* FIXED_ALPHABET = " 1234567890-_+/";

    // An empty font, registered for lost-context repair; the builders fill it.
    ZoFont();
    ~ZoFont() override;
    ZoFont(const ZoFont&) = delete;
    ZoFont& operator=(const ZoFont&) = delete;

    std::shared_ptr<ZoTexture> texture;
    // The cell width of a strip font; 0 for the others.
    unsigned width = 0;
    // The line height.
    unsigned height = 0;
    // The characters of a strip font, in strip order.
    std::string alphabet;
    std::map<std::string, ZoCharacter, std::less<>> characters;
    // Pixels after every glyph (x) and every line (y).
    ZoPoint spacing;
    // The size a fixed atlas was rendered at; 0 for the others.
    unsigned fontSize = 0;

    // The game's atlases: optional outline glow, device-font prefixes, per-font and locale rules.
    static std::shared_ptr<ZoFont> fromFontFixed(const std::string& fontName, unsigned size, bool bold = false,
                                                 bool outline = false, int hspacing = -1, int vspacing = 1,
                                                 uint32_t color = 0xFFFFFF,
                                                 const std::string& alphabet = FIXED_ALPHABET,
                                                 std::optional<plat::GlowFilter> filter = std::nullopt);
    // Plain white atlases.
    static std::shared_ptr<ZoFont> fromFont(const std::string& fontName, bool embedded, unsigned size,
                                            bool bold = false, bool italic = false, int hspacing = 0,
                                            int vspacing = 2,
                                            const std::string& alphabet = ZoFontAtlas::DEFAULT_ALPHABET);
    // A packaged picture strip, with markers (width 0) or fixed cells.
    static std::shared_ptr<ZoFont> fromBitmap(const std::shared_ptr<const ZoEmbeddedImage>& picture, int hspacing = 0,
                                              int vspacing = 2, unsigned width = 0, unsigned height = 0,
                                              const std::string& alphabet = ZoFontAtlas::DEFAULT_ALPHABET);

    // None when the font has no glyph for the character.
    const ZoCharacter* character(std::string_view c) const;
    unsigned characterWidth(std::string_view c) const;

    void dispose();
    bool disposed() const { return disposed_; }
    void resetOnLostContext() override;

    // What the text entities lay their text out with.
    const ZoGlyphLookup& glyphs() const { return *this; }

private:
    static std::shared_ptr<ZoFont> fromAtlas(ZoFontAtlas atlas, std::shared_ptr<ZoTexture> texture);

    bool glyph(std::string_view c, ZoLayoutGlyph& out) const override;
    unsigned lineHeight() const override { return height; }
    double spacingX() const override { return spacing.x; }
    double spacingY() const override { return spacing.y; }
    unsigned renderedSize() const override { return fontSize; }

    bool registered_ = false;
    bool disposed_ = false;
};

} // namespace zokr
