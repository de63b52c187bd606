/*
 * Checks the pictures and cell tables that ZoFontAtlas makes, either by rendering text with a font
 * or by cutting a ready-made strip. Cells are given in pixels of the atlas bitmap, so the tests
 * compare cell positions with the bitmap's size and read pixels through them. Much of the
 * rendering is checked by relation, one atlas against another, rather than by fixed glyph sizes.
 */
#include "zokr/text/ZoFontAtlas.h"

#include "zokr/util/ZoUtf8.h"

#include <gtest/gtest.h>

#include <cmath>

using zokr::ZoFixedFontRequest;
using zokr::ZoFontAtlas;
using zokr::ZoFontAtlasCell;

namespace {

// A bold request of size 20 for the font "title"; fields not set here keep their defaults.
ZoFixedFontRequest request(const std::string& alphabet, bool outline = false)
{
    ZoFixedFontRequest r;
    r.fontName = "title";
    r.size = 20;
    r.bold = true;
    r.outline = outline;
    r.alphabet = alphabet;
    return r;
}

// The alpha is the top byte of an ARGB pixel.
int alphaAt(const plat::Bitmap& b, int x, int y)
{
    return int(b.getPixel32(x, y) >> 24);
}

} // namespace

TEST(ZoFontAtlas, FixedAtlasesKeepOneCellPerCharacterRenderedOnesOnePerRepeat)
{
    // The repeated "a" is dropped: two cells side by side, with a picture as wide as both
    // together.
    const ZoFontAtlas fixed = ZoFontAtlas::renderFixed(request("aab"));
    ASSERT_EQ(fixed.cells.size(), 2u);
    EXPECT_EQ(fixed.cells[0].character, "a");
    EXPECT_EQ(fixed.cells[1].character, "b");
    EXPECT_EQ(fixed.bitmap.width(), int(fixed.cells[0].width + fixed.cells[1].width));
    EXPECT_EQ(fixed.cells[1].x, int(fixed.cells[0].width));

    // Here the repeat stays: the cells are a, a, b, so the second starts one "a" further on and
    // the picture is two "a" and one "b" wide.
    const ZoFontAtlas rendered = ZoFontAtlas::render("title", true, 20, true, false, 0, 2, "aab");
    ASSERT_EQ(rendered.cells.size(), 3u);
    EXPECT_EQ(rendered.bitmap.width(), int(2 * rendered.cells[0].width + rendered.cells[2].width));
    EXPECT_EQ(rendered.cells[1].x, int(rendered.cells[0].width));
    EXPECT_EQ(rendered.fontSize, 0u);

    // A rendered cell is the text box without its gutter on the left, right and top: 4 narrower
    // and 2 lower than the fixed atlas's cell of the same character.
    EXPECT_EQ(rendered.cells[0].width + 4, fixed.cells[0].width);
    EXPECT_EQ(rendered.cells[0].height + 2, fixed.cells[0].height);
    EXPECT_EQ(rendered.height, rendered.cells[0].height);
}

TEST(ZoFontAtlas, AnOutlineAddsAThreePixelMarginTheGlyphsLeaveOut)
{
    const ZoFontAtlas plain = ZoFontAtlas::renderFixed(request("12"));
    const ZoFontAtlas outlined = ZoFontAtlas::renderFixed(request("12", true));
    // Three pixels above and three below make the row 6 higher, while the cells keep the plain
    // glyph size.
    EXPECT_EQ(outlined.height, plain.height + 6);
    ASSERT_EQ(outlined.cells.size(), 2u);
    EXPECT_EQ(outlined.cells[0].height, plain.cells[0].height);
    EXPECT_EQ(outlined.cells[0].width, plain.cells[0].width);
    EXPECT_EQ(outlined.cells[0].x, 3);
    EXPECT_EQ(outlined.cells[0].y, 3);
    // The first glyph takes up 3 + width + 3, and the second starts after its own margin of 3.
    EXPECT_EQ(outlined.cells[1].x, int(outlined.cells[0].width) + 6 + 3);

    // The black glow spreads around the glyph, where the plain atlas is clear.
    int glow = 0;
    for (unsigned y = 0; y < plain.cells[0].height; ++y)
        for (unsigned x = 0; x < plain.cells[0].width; ++x) {
            // A glyph point at (x, y) of the plain atlas lies 3 further right and down in the
            // outlined one. Where the plain pixel is clear and this one is not, only the outline
            // can have drawn it, so its colour must be black.
            const uint32_t p = outlined.bitmap.getPixel32(int(x) + 3, int(y) + 3);
            if (alphaAt(plain.bitmap, int(x), int(y)) == 0 && (p >> 24) > 0) {
                EXPECT_EQ(p & 0xFFFFFF, 0u);
                ++glow;
            }
        }
    // Makes sure the loop met a real outline; with no glow at all the colour check above would
    // never have run.
    EXPECT_GT(glow, 20);
}

TEST(ZoFontAtlas, FontNameRulesAdjustSizeSpacingLeadingAndTheFontsUsed)
{
    struct Case {
        const char* name;
        const char* locale;
        bool android;
        unsigned fontSize;
        int hspacing;
        int vspacing;
        double leading;
        bool embedded;
        const char* rendered;
    };
    // Several rows repeat a font name with another locale or platform, to show what decides the
    // result: "__tahoma" is embedded for "th" but not "en", and "__gulim" on Android only. A
    // double underscore is taken off the rendered name, while the single one of "_sans" stays. The
    // first row also shrinks from 24 to 23, and its leading follows the smaller size: -0.22 * 23
    // is -5.06.
    const std::vector<Case> cases{
        {"__メイリオ", "ja", false, 23, -1, -6, -0.22 * 23, false, "メイリオ"},
        {"_sans", "en", true, 24, -1, -6, 0, false, "_sans"},
        {"_sans", "en", false, 24, -1, 1, 0, false, "_sans"},
        {"mplus", "ja", false, 24, -2, -6, -0.15 * 24, true, "mplus"},
        {"__tahoma", "th", false, 24, -1, 1, 0, true, "tahoma"},
        {"__tahoma", "en", false, 24, -1, 1, 0, false, "tahoma"},
        {"__gulim", "ko", true, 24, -1, 1, 0, true, "gulim"},
        {"__gulim", "ko", false, 24, -1, 1, 0, false, "gulim"},
        {"title", "ja", true, 24, -1, 1, 0, true, "title"},
    };
    for (const Case& c : cases) {
        ZoFixedFontRequest r;
        r.fontName = c.name;
        r.size = 24;
        r.locale = c.locale;
        r.android = c.android;
        r.alphabet = "1";
        const ZoFontAtlas atlas = ZoFontAtlas::renderFixed(r);
        EXPECT_EQ(atlas.fontSize, c.fontSize) << c.name;
        EXPECT_EQ(atlas.hspacing, c.hspacing) << c.name;
        EXPECT_EQ(atlas.vspacing, c.vspacing) << c.name << " " << c.locale << " " << c.android;
        EXPECT_DOUBLE_EQ(atlas.leading, c.leading) << c.name;
        EXPECT_EQ(atlas.embeddedFonts, c.embedded) << c.name << " " << c.locale;
        EXPECT_EQ(atlas.renderedFontName, c.rendered);
    }
}

TEST(ZoFontAtlas, GlyphsTakeTheColourAndEveryScriptRenders)
{
    // Five characters of five scripts, most of them several bytes long in UTF-8, must give five
    // cells: the alphabet is split by character, not by byte.
    ZoFixedFontRequest r = request("あ한ก中A");
    r.fontName = "_ゴシック";
    r.color = 0xFF0000;
    const ZoFontAtlas atlas = ZoFontAtlas::renderFixed(r);
    ASSERT_EQ(atlas.cells.size(), 5u);
    for (const ZoFontAtlasCell& cell : atlas.cells) {
        int inked = 0;
        // Only pixels with an alpha above 200 are looked at, which leaves out the faint edges of a
        // glyph. They must have the exact colour asked for, and more than ten are needed, so a
        // blank cell fails.
        for (unsigned y = 0; y < cell.height; ++y)
            for (unsigned x = 0; x < cell.width; ++x)
                if (const uint32_t p = atlas.bitmap.getPixel32(cell.x + int(x), cell.y + int(y)); (p >> 24) > 200) {
                    EXPECT_EQ(p & 0xFFFFFF, 0xFF0000u);
                    ++inked;
                }
        EXPECT_GT(inked, 10) << cell.character;
    }
}

TEST(ZoFontAtlas, LongAlphabetsContinueOnFurtherRows)
{
    std::string alphabet;
    // 300 code points in sequence give 300 distinct characters, so none is dropped as a repeat and
    // the atlas has to break into rows.
    for (char32_t c = 0x4E00; c < 0x4E00 + 300; ++c)
        alphabet += zokr::ZoUtf8::encode(c);
    ZoFixedFontRequest r = request(alphabet, true);
    r.fontName = "_ゴシック";
    r.size = 26;
    const ZoFontAtlas atlas = ZoFontAtlas::renderFixed(r);
    ASSERT_EQ(atlas.cells.size(), 300u);
    EXPECT_LE(atlas.bitmap.width(), ZoFontAtlas::MAX_ROW_WIDTH);
    // At least two rows high, which shows that the row width limit was reached.
    EXPECT_GE(atlas.bitmap.height(), int(2 * atlas.height));
    for (size_t i = 1; i < atlas.cells.size(); ++i) {
        const ZoFontAtlasCell &a = atlas.cells[i - 1], &b = atlas.cells[i];
        // A cell either starts on a lower row or begins at or after the right edge of the one
        // before, so neighbours never overlap.
        EXPECT_TRUE(b.y > a.y || b.x >= a.x + int(a.width)) << i;
        EXPECT_LE(b.x + int(b.width), atlas.bitmap.width());
        EXPECT_LE(b.y + int(b.height), atlas.bitmap.height());
    }
}

TEST(ZoFontAtlas, AnEmptyAlphabetGivesNoGlyphsAndAMinimalPicture)
{
    const ZoFontAtlas fixed = ZoFontAtlas::renderFixed(request(""));
    EXPECT_TRUE(fixed.cells.empty());
    // The picture is 1 by 1 rather than 0 by 0, so there is still a bitmap to work with.
    EXPECT_EQ(fixed.bitmap.width(), 1);
    EXPECT_EQ(fixed.bitmap.height(), 1);
    EXPECT_TRUE(ZoFontAtlas::render("system", true, 16, true, false, 0, 2, "").cells.empty());
}

TEST(ZoFontAtlas, StripMarkersCloseGlyphsOfVariableWidth)
{
    // Top row: marker, 5 other colours, marker, 3 other colours, marker.
    plat::Bitmap strip(11, 4, 0xFF000000);
    for (int x : {0, 6, 10})
        strip.setPixel32(x, 0, 0xFFFF00FF);
    // Markers at 0, 6 and 10 enclose columns 1 to 5 and 7 to 9, hence widths 5 and 3. The markers
    // belong to no glyph. With no cell height given, the glyphs are as high as the strip.
    const ZoFontAtlas atlas = ZoFontAtlas::fromStrip(strip, 0, 2, 0, 0, "AB");
    ASSERT_EQ(atlas.cells.size(), 2u);
    EXPECT_EQ(atlas.cells[0].x, 1);
    EXPECT_EQ(atlas.cells[0].width, 5u);
    EXPECT_EQ(atlas.cells[1].x, 7);
    EXPECT_EQ(atlas.cells[1].width, 3u);
    EXPECT_EQ(atlas.cells[1].height, 4u);
    EXPECT_EQ(atlas.height, 4u);

    // More characters than glyphs: the rest get none; more glyphs than characters: the rest are dropped.
    EXPECT_EQ(ZoFontAtlas::fromStrip(strip, 0, 2, 0, 0, "ABCD").cells.size(), 2u);
    EXPECT_EQ(ZoFontAtlas::fromStrip(strip, 0, 2, 0, 0, "A").cells.size(), 1u);

    // Bands of a taller strip each carry their own markers.
    plat::Bitmap bands(8, 6, 0xFF000000);
    // Glyphs of widths 2 and 3 lie between these markers. The second band starts at y 3 and marks
    // with another colour; its columns 1 to 4 give the third glyph, 4 wide.
    for (int x : {0, 3, 7})
        bands.setPixel32(x, 0, 0xFF00FF00);
    for (int x : {0, 5})
        bands.setPixel32(x, 3, 0xFF0000FF);
    const ZoFontAtlas banded = ZoFontAtlas::fromStrip(bands, 0, 2, 0, 3, "abc");
    ASSERT_EQ(banded.cells.size(), 3u);
    EXPECT_EQ(banded.cells[2].y, 3);
    EXPECT_EQ(banded.cells[2].width, 4u);
}

TEST(ZoFontAtlas, FixedWidthStripsAreCutIntoCellsRowByRow)
{
    const plat::Bitmap strip(30, 20, 0xFFFFFFFF);
    // 30 by 20 pixels hold three columns and two rows of 10 by 10, so "g" gets no cell. Cell 2
    // ends the first row at x 20, and cell 3 starts the next one at (0, 10).
    const ZoFontAtlas atlas = ZoFontAtlas::fromStrip(strip, 0, 2, 10, 10, "abcdefg");
    ASSERT_EQ(atlas.cells.size(), 6u);
    EXPECT_EQ(atlas.width, 10u);
    EXPECT_EQ(atlas.cells[2].x, 20);
    EXPECT_EQ(atlas.cells[3].x, 0);
    EXPECT_EQ(atlas.cells[3].y, 10);
}
