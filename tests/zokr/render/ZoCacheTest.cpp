/*
 * Checks, on a rig with a simulated GPU, how bitmaps become power-of-two textures, when textures
 * and shader programs are shared, and what is restored after a lost context. The tests that reach
 * the GPU start the rig with a state first, then compare handles and upload counts taken before
 * and after the step in question. Colour packing and blend factors are plain value checks and need
 * no rig.
 */
#include "platform/app/CanvasSize.h"
#include "support/ZoRig.h"

#include "zokr/ZoSprite.h"
#include "zokr/render/ZoBlendMode.h"
#include "zokr/render/ZoCache.h"
#include "zokr/render/ZoColor.h"

#include <gtest/gtest.h>

using strelltest::ZoRig;
using zokr::ZoCache;
using zokr::ZoColor;

namespace {

// Adds nothing but a type of its own, to show that a subclass of the sprite still draws with the
// program keyed "ZoSprite".
struct OtherSprite : zokr::ZoSprite { };

// The smallest model that has a program: shaderNow() reaches program() directly, so a test can
// compare shaders without drawing.
struct PlainModel : zokr::ZoModel {
    PlainModel()
        : ZoModel(0, 0, "v", "f", 4, plat::TextureFilter::Linear)
    {
    }
    zokr::ZoShader& shaderNow() { return program(); }
};

// Differs from PlainModel in type alone, yet must get a different shader; sprites, by contrast,
// share one across subclasses.
struct OtherModel : PlainModel { };

} // namespace

TEST(ZoCache, NextPowerOfTwo)
{
    // Zero stays zero and an exact power is left alone; 300 lies between 256 and 512 and goes up
    // to 512. The last row holds only for a canvas width from 1025 to 2048.
    const std::pair<uint32_t, uint32_t> cases[]
        = {{0, 0}, {1, 1}, {3, 4}, {256, 256}, {300, 512}, {640, 1024}, {plat::CanvasSize::width, 2048}};
    for (const auto& [n, expected] : cases)
        EXPECT_EQ(ZoCache::nextPowerOfTwo(n), expected) << n;
}

TEST(ZoCache, BitmapsGetPowerOfTwoTexturesWithTheImageTopLeft)
{
    ZoRig rig;
    rig.start(std::make_shared<zokr::ZoState>());
    // The sides are rounded up separately: 300 to 512 and 200 to 256. The raw size keeps the
    // picture's own measures.
    plat::Bitmap odd(300, 200, 0xFF112233);
    auto texture = ZoCache::texture(odd, true);
    EXPECT_EQ(texture->width, 512u);
    EXPECT_EQ(texture->height, 256u);
    EXPECT_EQ(texture->rawWidth, 300u);
    EXPECT_EQ(texture->rawHeight, 200u);
    EXPECT_FALSE(texture->usingCache);
    ASSERT_TRUE(texture->bitmapData);
    // (299, 199) is the last pixel of the picture; (300, 0) and (0, 200) are the first ones past
    // it on either axis and must be clear padding.
    EXPECT_EQ(texture->bitmapData->getPixel32(299, 199), 0xFF112233u);
    EXPECT_EQ(texture->bitmapData->getPixel32(300, 0), 0u);
    EXPECT_EQ(texture->bitmapData->getPixel32(0, 200), 0u);

    // Both sides are powers of two already, so no padding is needed, and with false no bitmap is
    // kept. The caller's bitmap must come through unchanged.
    plat::Bitmap exact(256, 128, 0xFF00FF00);
    auto plain = ZoCache::texture(exact, false);
    EXPECT_EQ(plain->width, 256u);
    EXPECT_FALSE(plain->bitmapData);
    EXPECT_EQ(exact.getPixel32(10, 10), 0xFF00FF00u);

    auto image = std::make_shared<zokr::ZoEmbeddedImage>(zokr::ZoEmbeddedImage{"icon", plat::Bitmap(10, 10, ~0u)});
    // Counted before both calls, so that exactly one more upload proves the second call was
    // answered with the first one's texture.
    const uint32_t uploads = rig.gpu.uploads();
    auto first = ZoCache::texture(image);
    auto second = ZoCache::texture(image);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first->usingCache);
    EXPECT_EQ(rig.gpu.uploads(), uploads + 1);
    try {
        // The null pointer is typed to select the overload for shared images. Returning without an
        // exception reaches ADD_FAILURE.
        ZoCache::texture(std::shared_ptr<const zokr::ZoEmbeddedImage>());
        ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Cannot create a texture from a null resource");
    }
}

TEST(ZoCache, ProgramsAreSharedPerKeyAndRebuiltOnceAfterALostContext)
{
    ZoRig rig;
    rig.start(std::make_shared<zokr::ZoState>());
    auto a = std::make_shared<PlainModel>();
    auto b = std::make_shared<PlainModel>();
    auto other = std::make_shared<OtherModel>();
    EXPECT_EQ(&a->shaderNow(), &b->shaderNow());
    EXPECT_NE(&a->shaderNow(), &other->shaderNow());
    auto s1 = std::make_shared<zokr::ZoSprite>();
    auto s2 = std::make_shared<OtherSprite>();
    s1->create(4, 4);
    s2->create(4, 4);
    zokr::Zo::state()->add(s1);
    zokr::Zo::state()->add(s2);
    zokr::Zo::draw();
    EXPECT_EQ(s1->shader, s2->shader);
    EXPECT_EQ(s1->shader->key, "ZoSprite");

    // A copy of the handle, since the loss replaces the program inside the shared shader object.
    // The models keep pointing to that one object and so see the new id without being told.
    const plat::GpuProgram before = a->shader->program;
    rig.gpu.simulateContextLoss();
    EXPECT_EQ(a->shader, b->shader);
    EXPECT_NE(a->shader->program.id, before.id);
    EXPECT_TRUE(rig.gpu.isLive(s1->texture->texture));
    EXPECT_TRUE(rig.gpu.isLive(s2->texture->texture));
    zokr::Zo::draw();
    // Both small pictures lie on one atlas page, so one draw shows them.
    EXPECT_EQ(rig.gpu.draws().size(), 1u);
}

TEST(ZoColor, HexTruncatesAndAddHexAverages)
{
    ZoColor c;
    EXPECT_EQ(c.hex(), 0xFFFFFFFFu);
    c.red = 0.5;
    // 0.5 * 255 is 127.5, which is cut to 127; rounding would give 128.
    EXPECT_EQ((c.hex() >> 16) & 0xFF, 127u);
    c.setHex(0x80000000);
    EXPECT_DOUBLE_EQ(c.alpha, 128 / 255.0);
    ZoColor d;
    // White averaged with opaque black: (1 + 0) / 2 is 0.5 for the three colours, and (1 + 1) / 2
    // leaves alpha at 1.
    d.addHex(0xFF000000);
    EXPECT_DOUBLE_EQ(d.red, 0.5);
    EXPECT_DOUBLE_EQ(d.green, 0.5);
    EXPECT_DOUBLE_EQ(d.blue, 0.5);
    EXPECT_DOUBLE_EQ(d.alpha, 1);
    EXPECT_EQ(ZoColor::fromHex(0x00ABCDEF).toString(), "abcdef");
}

TEST(ZoBlendMode, TheSevenModesAndTheDefault)
{
    using plat::BlendFactor;
    struct Case {
        const zokr::ZoBlendMode* mode;
        BlendFactor source;
        BlendFactor destination;
    };
    // FILTER and MODULATE share their factors, and a null mode must give the same pair as BLEND.
    const Case cases[] = {
        {&zokr::ZoBlendMode::ADD, BlendFactor::One, BlendFactor::One},
        {&zokr::ZoBlendMode::BLEND, BlendFactor::SourceAlpha, BlendFactor::OneMinusSourceAlpha},
        {&zokr::ZoBlendMode::FILTER, BlendFactor::DestinationColor, BlendFactor::Zero},
        {&zokr::ZoBlendMode::MODULATE, BlendFactor::DestinationColor, BlendFactor::Zero},
        {&zokr::ZoBlendMode::NONE, BlendFactor::Zero, BlendFactor::One},
        {&zokr::ZoBlendMode::PARTICLE, BlendFactor::SourceAlpha, BlendFactor::One},
        {&zokr::ZoBlendMode::TRANSPARENT_TEXTURE, BlendFactor::One, BlendFactor::OneMinusSourceAlpha},
        {nullptr, BlendFactor::SourceAlpha, BlendFactor::OneMinusSourceAlpha},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zokr::ZoBlendMode::orDefault(c.mode).source, c.source);
        EXPECT_EQ(zokr::ZoBlendMode::orDefault(c.mode).destination, c.destination);
    }
}

TEST(ZoCache, BitmapsAreKeptExactlyWhereALostContextComesBack)
{
    {
        // The inner block ends this rig before the second one is set up for another device.
        ZoRig rig;
        rig.start(std::make_shared<zokr::ZoState>());
        auto kept = std::make_shared<zokr::ZoSprite>();
        kept->create(4, 4);
        EXPECT_NE(kept->getKeptBitmapData(), nullptr);
        // A texture that kept nothing reports each time it cannot come back.
        auto bare = ZoCache::texture(plat::Bitmap(4, 4), false);
        auto holder = std::make_shared<PlainModel>();
        holder->texture = bare;
        rig.gpu.simulateContextLoss();
        EXPECT_TRUE(rig.logged("ZoTexture.uploadFromBitmapData failed: null"));
        auto shown = ZoCache::texture(plat::Bitmap(4, 4), true);
        EXPECT_TRUE(shown->bitmapData);
    }
    ZoRig rig;
    // The device is described before start(), so the engine starts as on an iPhone. The same
    // create(4, 4) that kept its bitmap above must now keep none.
    rig.runtime.device().runtimeVersion = "IOS 32,0,0";
    rig.runtime.device().osName = "iPhone OS";
    rig.start(std::make_shared<zokr::ZoState>());
    auto sprite = std::make_shared<zokr::ZoSprite>();
    sprite->create(4, 4);
    EXPECT_EQ(sprite->getKeptBitmapData(), nullptr);
    EXPECT_FALSE(sprite->texture->bitmapData);
}
