/*
 * Renders characters into small pictures and packs them into one bitmap, or finds them in a ready
 * picture strip, recording a pixel rectangle for each. renderFixed() and render() draw the
 * alphabet through one reused CharacterBox, collect cells and pictures in parallel, and end in
 * pack(), which gives the cells their positions. fromStrip() draws nothing: it keeps a copy of the
 * picture and computes the cells from its size or its marker pixels.
 */
#include "zokr/text/ZoFontAtlas.h"

#include "platform/bitmap/BitmapFilter.h"
#include "platform/bitmap/TextField.h"
#include "zokr/util/ZoUtf8.h"

#include <algorithm>
#include <cmath>

namespace zokr {

const std::string ZoFontAtlas::DEFAULT_ALPHABET = " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890"
                                                  "-=_+[]{};':\\\",./<>?~!@#$%^&*()";

namespace {

// Splits by code point, not by byte, so a Japanese letter of three bytes stays one string, while a
// combining mark becomes an entry of its own.
std::vector<std::string> charactersOf(const std::string& alphabet)
{
    std::vector<std::string> out;
    for (char32_t c : ZoUtf8::decode(alphabet))
        out.push_back(ZoUtf8::encode(c));
    return out;
}

bool startsWith(const std::string& s, const char* prefix)
{
    // Searching backwards from position 0 can match only at the start, so the rest of the string
    // is not scanned.
    return s.rfind(prefix, 0) == 0;
}

// The text box one character is rendered in: sized to its content from the left edge.
class CharacterBox {
public:
    CharacterBox(const std::string& fontName, bool embedded, double size, bool bold, bool italic, uint32_t color,
                 double leading)
    {
        plat::TextFormat format;
        format.font = fontName;
        format.size = size;
        format.bold = bold;
        format.italic = italic;
        format.color = color;
        format.leading = leading;
        field_.setFormat(format);
        field_.setEmbedFonts(embedded);
        field_.setAutoSize(plat::AutoSize::LEFT);
    }

    plat::Bitmap render(const std::string& character)
    {
        field_.setText(character);
        return field_.render();
    }

private:
    plat::TextField field_;
};

} // namespace

plat::GlowFilter ZoFontAtlas::defaultGlow(unsigned size)
{
    plat::GlowFilter glow;
    glow.color = 0x000000;
    glow.alpha = 0.85;
    glow.blurX = glow.blurY = 3.5;
    // Grows with the glyphs: size 20 gives a strength of 3.6.
    glow.strength = 0.18 * size;
    glow.quality = 1;
    return glow;
}

ZoFontAtlas ZoFontAtlas::renderFixed(const ZoFixedFontRequest& request)
{
    ZoFontAtlas atlas;
    std::string name = request.fontName;
    unsigned size = request.size;
    int hspacing = request.hspacing, vspacing = request.vspacing;
    double leading = 0;
    if (startsWith(name, "__")) {
        // The prefix is dropped from the name that is rendered, while a single underscore stays
        // part of it.
        name = name.substr(2);
        if (name == "メイリオ") {
            // Guarded because size is unsigned and 0 - 1 would wrap. The leading below uses the
            // reduced size, so the order matters: a request for size 20 with vspacing 1 ends with
            // size 19, vspacing -6 and leading -4.18.
            size = size > 0 ? size - 1 : 0;
            vspacing -= 7;
            leading = -0.22 * size;
        }
    } else {
        if (request.android && startsWith(name, "_"))
            vspacing -= 7;
        if (name == "mplus") {
            vspacing -= 7;
            hspacing -= 1;
            leading = -0.15 * size;
        }
    }
    // Tests the requested name, since the local one may have lost its underscores by now. The
    // locale rule after it overrides the prefix: "th" everywhere, "ko" only on Android.
    bool embedded = !startsWith(request.fontName, "_");
    if (request.locale == "th" || (request.locale == "ko" && request.android))
        embedded = true;

    atlas.fontSize = size;
    atlas.hspacing = hspacing;
    atlas.vspacing = vspacing;
    atlas.leading = leading;
    atlas.embeddedFonts = embedded;
    atlas.renderedFontName = name;

    const int m = request.outline ? OUTLINE_MARGIN : 0;
    const plat::BitmapFilter glow(request.filter ? *request.filter : defaultGlow(size));
    CharacterBox box(name, embedded, size, request.bold, false, request.color & 0xFFFFFF, leading);
    std::vector<plat::Bitmap> pictures;
    for (const std::string& c : charactersOf(request.alphabet)) {
        // A repeated character is skipped before anything is added, which keeps cells and pictures
        // the same length for pack().
        const bool known = std::any_of(atlas.cells.begin(), atlas.cells.end(),
                                       [&](const ZoFontAtlasCell& cell) { return cell.character == c; });
        if (known)
            continue;
        const plat::Bitmap rendered = box.render(c);
        // The margin gives the glow room on all four sides. With an outline, a 10 x 20 glyph gets
        // a 16 x 26 picture, but its cell still records 10 x 20.
        plat::Bitmap cell(rendered.width() + 2 * m, rendered.height() + 2 * m);
        cell.copyPixels(rendered, rendered.rect(), m, m);
        if (request.outline)
            cell.applyFilter(glow);
        atlas.cells.push_back({c, unsigned(rendered.width()), unsigned(rendered.height()), 0, 0});
        pictures.push_back(std::move(cell));
    }
    atlas.pack(pictures, m);
    return atlas;
}

ZoFontAtlas ZoFontAtlas::render(const std::string& fontName, bool embedded, unsigned size, bool bold, bool italic,
                                int hspacing, int vspacing, const std::string& alphabet)
{
    ZoFontAtlas atlas;
    atlas.hspacing = hspacing;
    atlas.vspacing = vspacing;
    atlas.embeddedFonts = embedded;
    atlas.renderedFontName = fontName;
    CharacterBox box(fontName, embedded, size, bold, italic, 0xFFFFFF, 0);
    std::vector<plat::Bitmap> pictures;
    const auto gutter = int(plat::TextField::GUTTER);
    for (const std::string& c : charactersOf(alphabet)) {
        const plat::Bitmap rendered = box.render(c);
        // The box's gutter comes off the left, the right and the top, none off the bottom.
        const int w = std::max(0, rendered.width() - 2 * gutter), h = std::max(0, rendered.height() - gutter);
        // With a gutter of 2, a rendered 14 x 20 picture would leave a cell of 10 x 18. A box
        // smaller than its gutters gives an empty cell instead of a negative size.
        plat::Bitmap cell(w, h);
        cell.copyPixels(rendered, {gutter, gutter, w, h}, 0, 0);
        atlas.cells.push_back({c, unsigned(w), unsigned(h), 0, 0});
        pictures.push_back(std::move(cell));
    }
    atlas.pack(pictures, 0);
    return atlas;
}

// Needs one picture per cell, in the same order. The first pass only assigns positions, because
// the bitmap's size is known once all rows are laid; the second copies the pictures and writes the
// positions into the cells.
void ZoFontAtlas::pack(const std::vector<plat::Bitmap>& pictures, int margin)
{
    int penX = 0, rowY = 0, rowHeight = 0, atlasWidth = 0;
    std::vector<std::pair<int, int>> at;
    for (const plat::Bitmap& p : pictures) {
        // A picture that ends exactly at 4096 still fits; at pen 4090 a width of 10 would reach
        // 4100 and starts a new row. The test for penX > 0 keeps an overwide picture from leaving
        // an empty row before it, so such a picture makes the atlas wider than the limit.
        if (penX > 0 && penX + p.width() > MAX_ROW_WIDTH) {
            rowY += rowHeight;
            penX = 0;
            rowHeight = 0;
        }
        at.emplace_back(penX, rowY);
        penX += p.width();
        atlasWidth = std::max(atlasWidth, penX);
        rowHeight = std::max(rowHeight, p.height());
        // The tallest single picture, not the sum of the rows, since this becomes the font's line
        // height.
        height = std::max(height, unsigned(p.height()));
    }
    // An empty alphabet still makes a (transparent) picture to upload.
    bitmap = plat::Bitmap(std::max(atlasWidth, 1), std::max(rowY + rowHeight, 1));
    for (size_t i = 0; i < pictures.size(); ++i) {
        bitmap.copyPixels(pictures[i], pictures[i].rect(), at[i].first, at[i].second);
        // Steps over the margin, so the rectangle covers the glyph's own box and not the border
        // around it.
        cells[i].x = at[i].first + margin;
        cells[i].y = at[i].second + margin;
    }
}

ZoFontAtlas ZoFontAtlas::fromStrip(const plat::Bitmap& picture, int hspacing, int vspacing, unsigned width,
                                   unsigned height, const std::string& alphabet)
{
    ZoFontAtlas atlas;
    atlas.hspacing = hspacing;
    atlas.vspacing = vspacing;
    atlas.width = width;
    atlas.height = height > 0 ? height : unsigned(picture.height());
    atlas.bitmap = picture;
    const std::vector<std::string> chars = charactersOf(alphabet);
    // Never more than the picture's height, so a larger requested height still yields one band. An
    // empty picture gives 0, which the loops test for, as a step of 0 would never end.
    const int bandHeight = int(std::min<unsigned>(atlas.height, unsigned(std::max(picture.height(), 0))));
    size_t next = 0;
    if (width > 0) {
        // Only whole cells count: a picture 100 wide with cells of 16 gives six per band and
        // ignores the last 4 columns. Cells beyond the end of the alphabet are not recorded.
        for (int y = 0; bandHeight > 0 && y + bandHeight <= picture.height(); y += bandHeight)
            for (int x = 0; x + int(width) <= picture.width() && next < chars.size(); x += int(width))
                atlas.cells.push_back({chars[next++], width, atlas.height, x, y});
        return atlas;
    }
    // Each band's top row carries the markers: the colour of its first pixel closes a glyph that
    // begins one column after the previous marker.
    for (int y = 0; bandHeight > 0 && y + bandHeight <= picture.height() && next < chars.size(); y += bandHeight) {
        // Column 0 is itself a marker, so the scan starts at 1. Markers at 0, 9 and 15 give a
        // glyph at x 1, 8 wide, and one at x 10, 5 wide. Two adjacent markers give a glyph of
        // width 0, and pixels after the last marker belong to none.
        const uint32_t marker = picture.getPixel32(0, y);
        int previous = 0;
        for (int x = 1; x < picture.width() && next < chars.size(); ++x) {
            if (picture.getPixel32(x, y) != marker)
                continue;
            atlas.cells.push_back({chars[next++], unsigned(x - previous - 1), atlas.height, previous + 1, y});
            previous = x;
        }
    }
    return atlas;
}

} // namespace zokr
