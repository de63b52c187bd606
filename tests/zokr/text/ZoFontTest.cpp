/*
 * Checks how a ZoFont turns an atlas into a texture and a table of characters, and who owns that
 * texture. Rendered fonts free their atlas when disposed, while strip fonts share a cached texture
 * that outlives them. An Engine is started before fonts are built, because building one creates a
 * texture on its simulated GPU.
 */
#include "support/ZoRig.h"

#include "zokr/render/ZoCache.h"
#include "zokr/resource/ZoResource.h"
#include "zokr/text/ZoFont.h"

#include <gtest/gtest.h>

using strelltest::ZoRig;
using zokr::Zo;
using zokr::ZoFont;

namespace {

// A rig that is started on construction and lasts as long as the test's scope, so that a test can
// also run two engines one after the other.
struct Engine {
    ZoRig rig;
    Engine() { rig.start(std::make_shared<zokr::ZoState>()); }
};

} // namespace

TEST(ZoFont, BuildersFillTheTableWithRectanglesInTextureUnits)
{
    Engine engine;
    const auto fixed = ZoFont::fromFontFixed("title", 20, true, false, -3, 1, 0xFFFFFF, "aab");
    ASSERT_EQ(fixed->characters.size(), 2u);
    const zokr::ZoCharacter& a = fixed->characters.at("a");
    const zokr::ZoCharacter& b = fixed->characters.at("b");
    EXPECT_EQ(fixed->texture->rawWidth, a.width + b.width) << "one cell per distinct character";
    EXPECT_EQ(fixed->texture->width, zokr::ZoCache::nextPowerOfTwo(a.width + b.width));
    // Positions are divided by the rounded texture width, not by the raw one: cells 24 pixels wide
    // in a texture 64 wide would put "b" at 24 / 64.
    EXPECT_DOUBLE_EQ(b.uv.x, double(a.width) / fixed->texture->width);
    EXPECT_DOUBLE_EQ(b.uv.width, double(b.width) / fixed->texture->width);
    EXPECT_DOUBLE_EQ(a.uv.height, double(a.height) / fixed->texture->height);
    EXPECT_EQ(fixed->height, a.height);
    EXPECT_EQ(fixed->fontSize, 20u);
    EXPECT_EQ(fixed->spacing.x, -3);
    EXPECT_EQ(fixed->spacing.y, 1);
    EXPECT_EQ(fixed->width, 0u);

    const auto plain = ZoFont::fromFont("title", true, 20, true, false, 0, 2, "aab");
    ASSERT_EQ(plain->characters.size(), 2u);
    const zokr::ZoCharacter& pa = plain->characters.at("a");
    // The repeat takes up room in the picture although the table has only one entry for "a".
    EXPECT_EQ(plain->texture->rawWidth, 2 * pa.width + plain->characters.at("b").width) << "a cell per repeat";
    // The table keeps the last cell of a repeated character.
    EXPECT_DOUBLE_EQ(pa.uv.x, double(pa.width) / plain->texture->width);
    EXPECT_EQ(plain->fontSize, 0u);
    EXPECT_EQ(plain->spacing.y, 2);

    // An unknown character is no error: the lookup gives null and the width is 0.
    EXPECT_EQ(fixed->character("z"), nullptr);
    EXPECT_EQ(fixed->characterWidth("z"), 0u);
    EXPECT_EQ(fixed->characterWidth("a"), a.width);
}

TEST(ZoFont, NameRulesFollowTheEnginePlatformAndRetainTheAtlasWhereContextsComeBack)
{
    Engine engine;
    // The platform is read when a font is built, so changing it between calls is enough to switch
    // the rules.
    Zo::platform = Zo::PLATFORM_ANDROID;
    EXPECT_EQ(ZoFont::fromFontFixed("_sans", 20)->spacing.y, -6);
    EXPECT_TRUE(ZoFont::fromFontFixed("_sans", 20)->texture->bitmapData.has_value());
    Zo::platform = Zo::PLATFORM_IOS;
    const auto ios = ZoFont::fromFontFixed("_sans", 20);
    EXPECT_EQ(ios->spacing.y, 1);
    EXPECT_FALSE(ios->texture->bitmapData.has_value()) << "a lost context restarts the game on iOS";
    const auto meiryo = ZoFont::fromFontFixed("__メイリオ", 24);
    EXPECT_EQ(meiryo->fontSize, 23u);
    EXPECT_EQ(meiryo->spacing.y, -6);
    // Outlined atlases are six pixels taller than their glyphs.
    const auto outlined = ZoFont::fromFontFixed("number", 20, true, true);
    EXPECT_EQ(outlined->height, outlined->characters.at("1").height + 6);
}

TEST(ZoFont, StripFontsReadMarkersAndShareTheCachedPicture)
{
    Engine engine;
    auto strip = std::make_shared<zokr::ZoEmbeddedImage>();
    strip->name = "strip";
    strip->bitmap = plat::Bitmap(11, 4, 0xFF000000);
    for (int x : {0, 6, 10})
        strip->bitmap.setPixel32(x, 0, 0xFFFF00FF);
    const auto font = ZoFont::fromBitmap(strip, 1, 2, 0, 0, "AB");
    ASSERT_EQ(font->characters.size(), 2u);
    EXPECT_EQ(font->characters.at("A").width, 5u);
    EXPECT_EQ(font->characters.at("B").width, 3u);
    // The strip is 11 by 4, so its texture is 16 by 4. "A" starts at column 1 and "B" at column 7,
    // just past their markers; the height of 4 needs no padding, so uv.height is the full 1.
    EXPECT_DOUBLE_EQ(font->characters.at("A").uv.x, 1.0 / 16);
    EXPECT_DOUBLE_EQ(font->characters.at("B").uv.x, 7.0 / 16);
    EXPECT_DOUBLE_EQ(font->characters.at("B").uv.height, 1.0);
    EXPECT_EQ(font->height, 4u);
    EXPECT_EQ(font->alphabet, "AB");
    EXPECT_TRUE(font->texture->usingCache);
    // A second font from the same image gets the same texture, which is why disposing one font
    // must not free it.
    EXPECT_EQ(ZoFont::fromBitmap(strip, 0, 2, 0, 0, "AB")->texture, font->texture);
    font->dispose();
    EXPECT_FALSE(font->texture->disposed()) << "the cache's texture outlives the font";
}

TEST(ZoFont, DisposeUnregistersAndFreesTheAtlas)
{
    Engine engine;
    // Taken as a baseline, since the running engine may have handlers of its own; only the
    // difference made by the font counts.
    const size_t before = Zo::lostContextHandlerCount();
    const auto font = ZoFont::fromFontFixed("title", 20);
    EXPECT_EQ(Zo::lostContextHandlerCount(), before + 1);
    const size_t liveTextures = engine.rig.gpu.liveTextures();
    font->dispose();
    EXPECT_EQ(Zo::lostContextHandlerCount(), before);
    EXPECT_EQ(engine.rig.gpu.liveTextures(), liveTextures - 1);
    // The second call must neither fail nor undo anything.
    font->dispose();
    EXPECT_TRUE(font->disposed());

    // A lost context gives a retained atlas a new texture with the same picture.
    const auto kept = ZoFont::fromFontFixed("title", 20);
    // Copied before the loss, because the font keeps its texture object and only the handle inside
    // it changes.
    const plat::GpuTexture old = kept->texture->texture;
    const uint32_t uploads = engine.rig.gpu.uploads();
    engine.rig.gpu.simulateContextLoss();
    EXPECT_NE(kept->texture->texture.id, old.id);
    EXPECT_TRUE(engine.rig.gpu.isLive(kept->texture->texture));
    EXPECT_GT(engine.rig.gpu.uploads(), uploads);
}

TEST(ZoFont, TheDefaultFontIsTheEmbeddedSystemFontAndNewForEachStart)
{
    // Held beyond the first engine on purpose: while this font is alive its address cannot be
    // reused, so the comparison of pointers below is sound.
    std::shared_ptr<ZoFont> first;
    {
        Engine engine;
        first = zokr::ZoResource::font();
        EXPECT_EQ(first, zokr::ZoResource::font());
        // The table has one entry per distinct character, so equal sizes mean that the default
        // alphabet has no repeats and none was lost.
        EXPECT_EQ(first->characters.size(), zokr::ZoFontAtlas::DEFAULT_ALPHABET.size());
        EXPECT_EQ(first->spacing.y, 2);
    }
    Engine again;
    EXPECT_NE(zokr::ZoResource::font(), first);
    // The new font's texture must live on the second rig's GPU, not on the one that has ended.
    EXPECT_TRUE(again.rig.gpu.isLive(zokr::ZoResource::font()->texture->texture));
}
