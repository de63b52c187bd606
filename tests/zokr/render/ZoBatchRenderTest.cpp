/*
 * Renders whole scenes to pixels and compares the shots, so that batching, shared atlas pages and
 * a lost context are held to the picture that plain drawing gives. The scene structs build
 * everything in their constructors on top of a running engine; a test then sets the process-wide
 * batch switch, takes a frame and reads the draw count before the next frame replaces it.
 * Comparisons allow a small tolerance, while the draw counts show that batching or sharing really
 * took place. The last test instead fills the quad stream past its end and probes single pixels.
 */
#include "support/ZoGl.h"

#include "zokr/ZoCloud.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoHooks.h"
#include "zokr/ZoSprite.h"
#include "zokr/render/ZoAtlas.h"
#include "zokr/render/ZoBatch.h"
#include "zokr/render/ZoCache.h"
#include "zokr/text/ZoText.h"

#include "platform/displaylist/DisplayList.h"
#include "platform/displaylist/DisplayQuad.h"

#include <gtest/gtest.h>

using strelltest::pixelIs;
using strelltest::Rgba;
using zokr::Zo;
using zokr::ZoBatch;
using zokr::ZoBlendMode;
using zokr::ZoSprite;

namespace {

// A display list between the engine's two layers, as the game runs one.
struct ListHook : zokr::ZoDisplayListHook {
    explicit ListHook(plat::GpuContext& gpu)
        : list(gpu, 128, 128)
    {
    }
    bool isRunning() const override { return true; }
    void render() override { list.render(); }
    void dispose() override { list.dispose(); }
    plat::DisplayList list;
};

// The lower right quarter keeps the red of the ground, so a turn or mirroring moves colours
// visibly. Odd sizes round the split down: with 13 it lies at 6, leaving 7 texels for the right
// column and the lower row.
plat::Bitmap quarters(int size)
{
    plat::Bitmap picture(size, size, 0xFFFF0000);
    picture.fillRect({size / 2, 0, size - size / 2, size / 2}, 0xFF00FF00);
    picture.fillRect({0, size / 2, size / 2, size - size / 2}, 0x800000FF);
    return picture;
}

// A frame of many kinds of draw: runs that share a texture, blend modes, alpha, tints, turns,
// scaling, mirroring, frames of a strip, a clipped group, a cloud, text, and back-layer sprites
// under a display list with fore-layer sprites above it.
struct Mixed : strelltest::ZoGl {
    std::shared_ptr<zokr::ZoFont> font = zokr::ZoFont::fromFontFixed("title", 14, true, false, -1, 1, 0xFFFFFF, "AB1");
    // Members are initialised after the ZoGl base, so the context dereferenced here is read once
    // that base has been built.
    std::shared_ptr<ListHook> hook = std::make_shared<ListHook>(*Zo::context());

    Mixed()
    {
        Zo::background = zokr::ZoColor(0.1, 0.1, 0.2, 1);
        const auto shared = zokr::ZoCache::texture(quarters(16), true);
        const auto other = zokr::ZoCache::texture(plat::Bitmap(8, 8, 0xC0FFFFFF), true);
        plat::Bitmap strip(24, 8, 0xFFFF0000);
        strip.fillRect({8, 0, 8, 8}, 0xFF00FF00);
        strip.fillRect({16, 0, 8, 8}, 0xFF0000FF);
        const auto frames = zokr::ZoCache::texture(strip, true);

        // The back sprites cover x 4 to 20 and 14 to 30, the quad starts at (8, 96) and the fore
        // sprite at (20, 100). Each overlaps the one before, so a wrong layer order changes
        // pixels.
        auto back = sprite(shared, 4, 90);
        back->drawingLayer = Zo::DRAWINGLAYER_BACK;
        sprite(shared, 14, 94)->drawingLayer = Zo::DRAWINGLAYER_BACK;
        auto quad = std::make_shared<plat::DisplayQuad>(20, 12, 0xFF20A020);
        quad->setPosition(8, 96);
        hook->list.stage()->addChild(quad);
        zokr::ZoHooks::displayList = hook;
        sprite(shared, 20, 100)->setAlpha(0.6);

        sprite(shared, 2, 2);
        sprite(shared, 12, 6)->setAlpha(0.5);
        sprite(shared, 22, 2)->setColor(0.2, 1, 0.6);
        sprite(shared, 34, 4)->angle = 30;
        sprite(shared, 50, 2)->scale = zokr::ZoPoint(1.5, 1.25);
        sprite(shared, 70, 2)->facing = ZoSprite::LEFT;
        auto turned = sprite(shared, 84, 6);
        turned->angle = -75;
        turned->setColor(1, 0.5, 0.5, 0.8);
        // Neighbours with equal blends, the two ADD entries, can share a draw; the others make the
        // batch deal with a change. The null entry stands for a sprite with no blend mode set.
        const ZoBlendMode* modes[] = {&ZoBlendMode::ADD, &ZoBlendMode::ADD, &ZoBlendMode::FILTER,
            &ZoBlendMode::MODULATE, &ZoBlendMode::PARTICLE, nullptr, &ZoBlendMode::BLEND, &ZoBlendMode::NONE};
        // Steps of 13 are less than the 16 texels of the shared picture, so the first two sprites
        // overlap and their order shows. The other picture comes in at 2 and 5, breaking the
        // texture runs as well.
        for (int i = 0; i < 8; ++i) {
            auto s = sprite(i % 3 == 2 ? other : shared, 4 + i * 13, 24 + (i % 2) * 4);
            s->blend = modes[i];
            s->setAlpha(0.7);
            s->angle = i * 11;
        }
        // Shows the frames backwards: blue, green, red from left to right. The index stays below
        // 3, so the unsigned subtraction cannot wrap.
        for (uint32_t f = 0; f < 3; ++f)
            sprite(frames, 4 + f * 10, 44, 8, 8)->show(2 - f);

        // Taken as canvas coordinates, the clip spans (40, 40) to (70, 60), while its members
        // begin at (34, 36) and the last starts at (58, 46) with 16 texels to go. Both ends are
        // therefore cut by the scissor.
        auto clip = std::make_shared<zokr::ZoGroup>(40, 40);
        clip->width = 30;
        clip->height = 20;
        clip->setScissorEnabled(true);
        state->add(clip);
        for (int i = 0; i < 3; ++i) {
            auto s = std::make_shared<ZoSprite>(34 + i * 12, 36 + i * 5);
            s->load(shared);
            s->angle = 20 * i;
            clip->add(s);
        }
        // Reaches from x 64 to 80, across the clip's right edge at 70. A scissor still set after
        // the group would cut this sprite.
        sprite(shared, 64, 46)->setAlpha(0.9);

        auto cloud = std::make_shared<zokr::ZoCloud>();
        state->add(cloud);
        for (int i = 0; i < 4; ++i) {
            auto member = std::make_shared<ZoSprite>(80 + i * 9, 40 + i * 3);
            member->load(other);
            // The shift gives each member another tint, and the mask stops bits pushed out of red
            // from reaching alpha: 0x3F7FBF becomes 0x7EFF7E at i = 1, and at i = 3 the overflow
            // is dropped, leaving 0xFBFDF8.
            member->color(0xFF000000u | ((0x3F7FBFu << i) & 0xFFFFFFu));
            member->angle = i * 15;
            cloud->add(member, true);
        }
        // Repeats the cloud's picture straight after the cloud, so no change of texture parts the
        // two.
        sprite(other, 110, 40)->setColor(1, 1, 0);

        auto text = std::make_shared<zokr::ZoText>(6, 62, font, "AB@[RED]1A@[]B");
        text->setAlpha(0.8);
        state->add(text);
        auto spun = std::make_shared<zokr::ZoText>(70, 64, font, "@[BLUE]BA@[]11");
        spun->angle = 12;
        spun->scale = zokr::ZoPoint(1.5, 1.5);
        state->add(spun);
        sprite(shared, 100, 70)->setAlpha(0.4);
    }
    // Runs before the ZoGl base is torn down, so the font is disposed while the base still stands.
    ~Mixed() { font->dispose(); }

    std::shared_ptr<ZoSprite> sprite(
        const std::shared_ptr<zokr::ZoTexture>& picture, double x, double y, double fw = 0, double fh = 0)
    {
        auto s = std::make_shared<ZoSprite>(x, y);
        s->load(picture, fw, fh);
        state->add(s);
        return s;
    }
    // The switch must be set before the frame is drawn, and it keeps its value afterwards. The
    // count goes out through the reference because it belongs to the frame just taken.
    plat::Bitmap frameWith(bool batched, uint32_t& draws)
    {
        ZoBatch::enabled = batched;
        plat::Bitmap shot = frame();
        draws = Zo::context()->drawCallsThisFrame();
        return shot;
    }
};

// Every pixel within the probes' tolerance; otherwise how many differ and the first of them.
::testing::AssertionResult sameFrame(const plat::Bitmap& a, const plat::Bitmap& b)
{
    // Has to come first: the loops below run over the size of one frame and index both with it.
    if (a.width() != b.width() || a.height() != b.height())
        return ::testing::AssertionFailure() << "the frames differ in size";
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!strelltest::near(strelltest::pixelAt(a.pixels(), a.width(), x, y),
                    strelltest::pixelAt(b.pixels(), b.width(), x, y))) {
                // The old count is compared, so the position is stored for the first differing
                // pixel in row order and later ones merely add to the count.
                if (differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
    if (differing == 0)
        return ::testing::AssertionSuccess();
    const Rgba p = strelltest::pixelAt(a.pixels(), a.width(), firstX, firstY);
    const Rgba q = strelltest::pixelAt(b.pixels(), b.width(), firstX, firstY);
    return ::testing::AssertionFailure() << differing << " pixels differ, the first at (" << firstX << "," << firstY
                                         << "): " << p.r << "," << p.g << "," << p.b << "," << p.a << " against " << q.r
                                         << "," << q.g << "," << q.b << "," << q.a;
}

} // namespace

TEST(ZoBatchRender, BatchedFramesMatchOneDrawPerModel)
{
    Mixed gl;
    uint32_t singleDraws = 0, batchedDraws = 0;
    // Both shots come from one scene object, so the batch switch is what differs between them.
    const plat::Bitmap single = gl.frameWith(false, singleDraws);
    const plat::Bitmap batched = gl.frameWith(true, batchedDraws);
    // The scene is there: the display list covers the back layer, the fore layer covers both.
    EXPECT_TRUE(pixelIs(single, 6, 92, {255, 0, 0, 255}));
    EXPECT_TRUE(pixelIs(single, 10, 98, {32, 160, 32, 255}));
    // Red at alpha 0.6 over the list's quad (32, 160, 32): 255 * 0.6 + 32 * 0.4 = 165.8, 160 * 0.4
    // = 64 and 32 * 0.4 = 12.8. This proves that the fore layer blends with the list's output and
    // not with the back sprite.
    EXPECT_TRUE(pixelIs(single, 22, 102, {166, 64, 13, 255}, 3));
    EXPECT_TRUE(pixelIs(single, 4, 4, {255, 0, 0, 255}));
    EXPECT_TRUE(sameFrame(single, batched));
    // Equal pictures alone would also result if the switch did nothing; the lower count rules that
    // out.
    EXPECT_LT(batchedDraws, singleDraws);

    // After a lost context the batch's buffers and program are made again.
    Zo::context()->simulateContextLoss();
    const plat::Bitmap restored = gl.frameWith(true, batchedDraws);
    EXPECT_TRUE(sameFrame(single, restored));
}

namespace {

// Small pictures loaded as bitmaps, drawn so that sampling reaches their edges: turned, scaled,
// mirrored, frames of a strip, a cloud, in an order where the picture changes at every sprite.
struct Pictures : strelltest::ZoGl {
    explicit Pictures(bool shared)
    {
        // After the rig's reset of every process-wide switch.
        zokr::ZoAtlas::enabled = shared;
        Zo::background = zokr::ZoColor(0.1, 0.1, 0.2, 1);
        plat::Bitmap strip(24, 8, 0xFFFF0000);
        strip.fillRect({8, 0, 8, 8}, 0xFF00FF00);
        strip.fillRect({16, 0, 8, 8}, 0x800000FF);
        // The sizes 13 and 6 are no powers of two, so these pictures can leave unused texels
        // beside them, where a wrong sampling range would show.
        const plat::Bitmap pictures[] = {quarters(16), plat::Bitmap(8, 8, 0xC0FFFFFF), quarters(13),
            plat::Bitmap(32, 6, 0xFF2080FF)};
        for (int i = 0; i < 12; ++i) {
            // Six columns 20 apart and two rows 24 apart. Sprite 7 lands at (24, 28) and combines
            // everything: the 32 by 6 picture, an angle of 119, scaling (7 % 3 is 1), mirroring (7
            // % 5 is 2) and alpha 0.8.
            auto s = std::make_shared<ZoSprite>(4 + (i % 6) * 20, 4 + (i / 6) * 24);
            s->load(pictures[i % 4]);
            s->angle = i * 17;
            if (i % 3 == 1)
                s->scale = zokr::ZoPoint(1.7, 1.3);
            if (i % 5 == 2)
                s->facing = ZoSprite::LEFT;
            s->setAlpha(i % 2 ? 0.8 : 1);
            state->add(s);
        }
        for (uint32_t f = 0; f < 3; ++f) {
            auto s = std::make_shared<ZoSprite>(4 + f * 14, 60);
            // Three frames of 8 texels lie side by side in contrasting colours, so sampling over a
            // frame's edge when turned would bring in a neighbour's colour.
            s->loadForAnimation(strip, 3);
            s->show(2 - f);
            s->angle = 10.0 * f;
            state->add(s);
        }
        auto cloud = std::make_shared<zokr::ZoCloud>();
        state->add(cloud);
        for (int i = 0; i < 4; ++i) {
            auto member = std::make_shared<ZoSprite>(60 + i * 14, 70 + i * 4);
            member->load(pictures[1]);
            member->angle = i * 15;
            cloud->add(member, true);
        }
    }
};

} // namespace

TEST(ZoBatchRender, PicturesOnAtlasPagesLookAsOnTexturesOfTheirOwn)
{
    for (const bool batched : {false, true}) {
        SCOPED_TRACE(batched ? "batched" : "one draw per model");
        uint32_t ownDraws = 0, sharedDraws = 0;
        // The lambda's scope ends the first scene before the second is built, since both use the
        // same process-wide engine state. The draw count is therefore read inside it.
        const plat::Bitmap own = [&] {
            Pictures gl(false);
            ZoBatch::enabled = batched;
            plat::Bitmap shot = gl.frame();
            ownDraws = Zo::context()->drawCallsThisFrame();
            return shot;
        }();
        Pictures gl(true);
        // Set after construction, because building the rig resets the process-wide switches.
        ZoBatch::enabled = batched;
        const plat::Bitmap shared = gl.frame();
        sharedDraws = Zo::context()->drawCallsThisFrame();
        EXPECT_TRUE(pixelIs(own, 6, 6, {255, 0, 0, 255}));
        EXPECT_TRUE(sameFrame(own, shared));
        // Without batching there is one draw per model, so sharing a page cannot lower the count.
        if (batched)
            EXPECT_LT(sharedDraws, ownDraws);

        // A lost context gives the page a new texture, and the pictures that kept their bitmaps
        // come back into it.
        Zo::context()->simulateContextLoss();
        EXPECT_TRUE(sameFrame(own, gl.frame()));
    }
}

TEST(ZoBatchRender, ARunsQuadsLandInTheStreamBeyondTheLastRunsOrAFreshStore)
{
    // Two runs of one-pixel sprites, together more than the stream holds: the second starts a
    // fresh store. Both frames show every sprite where it lies.
    strelltest::ZoGl gl;
    Zo::background = zokr::ZoColor(0, 0, 0, 1);
    const auto red = zokr::ZoCache::texture(plat::Bitmap(1, 1, 0xFFFF0000), true);
    const auto green = zokr::ZoCache::texture(plat::Bitmap(1, 1, 0xFF00FF00), true);
    // Red covers cells 0 to 8999 and green 7000 to 15999. In the 2000 shared cells green must win,
    // which shows that the second run is drawn over the first.
    const int run = 9000, overlap = 2000;
    auto add = [&](const std::shared_ptr<zokr::ZoTexture>& picture, int first) {
        for (int i = first; i < first + run; ++i) {
            auto s = std::make_shared<ZoSprite>(i % 128, i / 128);
            s->load(picture);
            gl.state->add(s);
        }
    };
    add(red, 0);
    add(green, run - overlap);
    // Guards the premise: if 18000 quads fitted in the stream, the second run would never need a
    // fresh store and the test would prove nothing.
    ASSERT_GT(size_t(2 * run), ZoBatch::MAX_QUADS);
    // The second frame starts with the stream as the first one left it.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        const plat::Bitmap shot = gl.frame();
        EXPECT_EQ(Zo::context()->drawCallsThisFrame(), 2u);
        // Probes both sides of each border: 0 and 6999 are red, 7000, 8999 and 15999 green, and
        // 16000, at column 0 of row 125, is the first cell with no sprite.
        for (const int i : {0, run - overlap - 1, run - overlap, run - 1, 2 * run - overlap - 1, 2 * run - overlap}) {
            SCOPED_TRACE(i);
            const Rgba expected = i < run - overlap ? Rgba{255, 0, 0, 255}
                : i < 2 * run - overlap             ? Rgba{0, 255, 0, 255}
                                                    : Rgba{0, 0, 0, 255};
            // No tolerance is needed: the sprites are opaque and lie on whole pixels.
            EXPECT_TRUE(pixelIs(shot, i % 128, i / 128, expected, 0));
        }
    }
}
