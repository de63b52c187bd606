/*
 * Turns glyph atlases into fonts: a texture plus a table from character to size and texture
 * rectangle. The three builders each take an atlas from ZoFontAtlas and a texture from ZoCache and
 * meet in fromAtlas(), which fills a new font; text layouts then read it through glyph(). A font
 * registers with Zo on construction, and it disposes or repairs its texture itself only when that
 * texture is not marked as using the cache.
 */
#include "zokr/text/ZoFont.h"

#include "zokr/Zo.h"
#include "zokr/render/ZoCache.h"

namespace zokr {

ZoFont::ZoFont()
{
    Zo::registerLostContextHandler(this);
    registered_ = true;
}

ZoFont::~ZoFont()
{
    Zo::unregisterLostContextHandler(this);
    if (texture && !texture->usingCache)
        texture->dispose();
}

std::shared_ptr<ZoFont> ZoFont::fromFontFixed(const std::string& fontName, unsigned size, bool bold, bool outline,
                                              int hspacing, int vspacing, uint32_t color, const std::string& alphabet,
                                              std::optional<plat::GlowFilter> filter)
{
    ZoFixedFontRequest request;
    request.fontName = fontName;
    request.size = size;
    request.bold = bold;
    request.outline = outline;
    request.hspacing = hspacing;
    request.vspacing = vspacing;
    request.color = color;
    request.alphabet = alphabet;
    request.filter = std::move(filter);
    // Locale and platform are read here and passed in, which keeps ZoFontAtlas free of Zo.
    request.locale = Zo::getLocale();
    request.android = Zo::isAndroidPlatform();
    ZoFontAtlas atlas = ZoFontAtlas::renderFixed(request);
    // Must come before the next line, which moves the atlas and its bitmap away.
    auto texture = ZoCache::texture(atlas.bitmap, Zo::needsHandleLostContext());
    auto font = fromAtlas(std::move(atlas), std::move(texture));
    return font;
}

std::shared_ptr<ZoFont> ZoFont::fromFont(const std::string& fontName, bool embedded, unsigned size, bool bold,
                                         bool italic, int hspacing, int vspacing, const std::string& alphabet)
{
    ZoFontAtlas atlas = ZoFontAtlas::render(fontName, embedded, size, bold, italic, hspacing, vspacing, alphabet);
    auto texture = ZoCache::texture(atlas.bitmap, Zo::needsHandleLostContext());
    return fromAtlas(std::move(atlas), std::move(texture));
}

std::shared_ptr<ZoFont> ZoFont::fromBitmap(const std::shared_ptr<const ZoEmbeddedImage>& picture, int hspacing,
                                           int vspacing, unsigned width, unsigned height, const std::string& alphabet)
{
    // The picture's texture is the cache's, shared by everyone who shows the picture.
    auto texture = ZoCache::texture(picture);
    ZoFontAtlas atlas = ZoFontAtlas::fromStrip(picture->bitmap, hspacing, vspacing, width, height, alphabet);
    auto font = fromAtlas(std::move(atlas), std::move(texture));
    // fromAtlas() does not set the alphabet, so fonts from the other builders leave it empty.
    font->alphabet = alphabet;
    return font;
}

std::shared_ptr<ZoFont> ZoFont::fromAtlas(ZoFontAtlas atlas, std::shared_ptr<ZoTexture> texture)
{
    auto font = std::make_shared<ZoFont>();
    font->texture = std::move(texture);
    font->width = atlas.width;
    font->height = atlas.height;
    font->spacing = ZoPoint(atlas.hspacing, atlas.vspacing);
    font->fontSize = atlas.fontSize;
    // Doubles, so the divisions below keep their fractions: a cell at x 64 in a texture 256 wide
    // starts at u 0.25.
    const double tw = font->texture->width, th = font->texture->height;
    // A repeated character keeps its last cell.
    for (const ZoFontAtlasCell& cell : atlas.cells)
        font->characters[cell.character] = {cell.width, cell.height,
                                            ZoRect(cell.x / tw, cell.y / th, cell.width / tw, cell.height / th)};
    return font;
}

const ZoCharacter* ZoFont::character(std::string_view c) const
{
    // The map's transparent comparison finds a string_view without building a string. The pointer
    // returned aims into the map, so it lasts only as long as that entry.
    auto it = characters.find(c);
    return it == characters.end() ? nullptr : &it->second;
}

unsigned ZoFont::characterWidth(std::string_view c) const
{
    const ZoCharacter* ch = character(c);
    return ch ? ch->width : 0;
}

// Leaves out untouched when the character is missing, so callers must check the result before
// reading it.
bool ZoFont::glyph(std::string_view c, ZoLayoutGlyph& out) const
{
    const ZoCharacter* ch = character(c);
    if (!ch)
        return false;
    out.width = ch->width;
    out.height = ch->height;
    out.u = ch->uv.x;
    out.v = ch->uv.y;
    out.uvWidth = ch->uv.width;
    out.uvHeight = ch->uv.height;
    return true;
}

void ZoFont::dispose()
{
    Zo::unregisterLostContextHandler(this);
    registered_ = false;
    if (disposed_)
        return;
    disposed_ = true;
    if (texture && !texture->usingCache)
        texture->dispose();
}

void ZoFont::resetOnLostContext()
{
    // A disposed font must not bring its texture back, and a texture that uses the cache is not
    // this font's to repair.
    if (!disposed_ && texture && !texture->usingCache)
        texture->resetOnLostContext();
}

} // namespace zokr
