/*
 * Draws small scenes on a recording GPU and checks the number of draws, their triangles and their
 * texture filter, never pixels. Each case gets a fresh scene, which starts the engine in its
 * constructor; a builder adds entities to its state, and one drawn frame then yields the recorded
 * draws. The tables pin down what may share a draw, what must close the batch, and when a picture
 * may be sampled nearest.
 */
#include "support/ZoRig.h"

#include "scenes/SpriteScene.h"

#include "zokr/ZoCloud.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoHooks.h"
#include "zokr/ZoSprite.h"
#include "zokr/render/ZoBatch.h"
#include "zokr/render/ZoCache.h"
#include "zokr/text/ZoText.h"

#include <gtest/gtest.h>

#include <functional>

using strelltest::ZoRig;
using zokr::Zo;
using zokr::ZoBlendMode;
using zokr::ZoSprite;

namespace {

// The engine on the recording GPU with two pictures to draw.
struct Scene {
    // Declared first and so destroyed last, after the scene's own references to the state and the
    // textures are gone.
    ZoRig rig;
    std::shared_ptr<zokr::ZoState> state = std::make_shared<zokr::ZoState>();
    std::shared_ptr<zokr::ZoTexture> a, b;

    Scene()
    {
        rig.start(state);
        // Made through the cache, the two pictures have separate textures, so going from one to
        // the other costs a draw in the cases below. Bitmaps loaded by a sprite may share an atlas
        // page instead.
        a = zokr::ZoCache::texture(plat::Bitmap(16, 16, 0xFFFF0000), true);
        b = zokr::ZoCache::texture(plat::Bitmap(16, 16, 0xFF0000FF), true);
    }
    // Sprites all start at (10, 10) and cover one another, so drawing them out of order would be
    // wrong. A null blend leaves the sprite's own setting, and a null group means the state.
    std::shared_ptr<ZoSprite> sprite(const std::shared_ptr<zokr::ZoTexture>& picture,
        const ZoBlendMode* blend = nullptr, const std::shared_ptr<zokr::ZoGroup>& into = nullptr)
    {
        auto s = std::make_shared<ZoSprite>(10, 10);
        s->load(picture);
        if (blend)
            s->blend = blend;
        (into ? into : state)->add(s);
        return s;
    }
    size_t drawFrame()
    {
        Zo::draw();
        return rig.gpu.draws().size();
    }
};

// Draws nothing itself: that it reports running is enough to part the back layer from the fore
// layer.
struct RunningList : zokr::ZoDisplayListHook {
    bool isRunning() const override { return true; }
    void render() override { }
    void dispose() override { }
};

// Puts a new picture into a texture in the middle of the frame.
struct Upload : zokr::ZoEntity {
    // Must be set before the frame, as draw() uses it unchecked.
    std::shared_ptr<zokr::ZoTexture> texture;
    void draw() override { texture->uploadFromBitmapData(plat::Bitmap(16, 16, 0xFF00FF00), true); }
};

} // namespace

TEST(ZoBatch, TheBenchSceneDrawsOnceInEitherOrder)
{
    using strellbench::SpriteOrder;
    for (const auto& [count, order] : {std::pair{1000, SpriteOrder::Runs}, std::pair{3000, SpriteOrder::Runs},
             std::pair{1000, SpriteOrder::Mixed}, std::pair{3000, SpriteOrder::Mixed}}) {
        SCOPED_TRACE(std::to_string(count) + " " + strellbench::orderName(order));
        Scene scene;
        auto sprites = strellbench::SpriteScene::make(count, order);
        scene.state->add(sprites);
        // Counts changes of texture object between neighbours. Were there none, a single draw
        // would say nothing about pages being shared.
        size_t pictureChanges = 0;
        for (size_t i = 1; i < sprites->sprites.size(); ++i)
            if (sprites->sprites[i - 1]->texture != sprites->sprites[i]->texture)
                ++pictureChanges;
        EXPECT_GE(pictureChanges, size_t(strellbench::SpriteLayout::TEXTURES - 1));
        // The pictures share an atlas page: one draw however often the picture changes.
        EXPECT_EQ(scene.drawFrame(), 1u);
        int triangles = 0;
        for (const auto& draw : scene.rig.gpu.draws())
            triangles += draw.triangles;
        // Two triangles per sprite, 6000 for 3000 sprites, so a single draw that lost some quads
        // fails here.
        EXPECT_EQ(triangles, 2 * count);
    }
}

TEST(ZoBatch, WhatChangesStateClosesTheBatch)
{
    struct Case {
        const char* name;
        std::function<void(Scene&)> build;
        size_t draws;
    };
    const Case cases[] = {
        {"one texture and blend",
            [](Scene& s) {
                for (int i = 0; i < 5; ++i)
                    s.sprite(s.a);
            },
            1},
        {"another texture",
            [](Scene& s) {
                s.sprite(s.a);
                s.sprite(s.b);
            },
            2},
        {"the order stays",
            [](Scene& s) {
                // Sorting by texture would need two draws but would put the second picture on top,
                // so three are required.
                s.sprite(s.a);
                s.sprite(s.b);
                s.sprite(s.a);
            },
            3},
        {"another blend",
            [](Scene& s) {
                s.sprite(s.a);
                s.sprite(s.a, &ZoBlendMode::ADD);
            },
            2},
        {"blends of equal factors",
            [](Scene& s) {
                // Different mode objects with the same factors set the same GPU state, so the
                // batch must compare factors and not pointers.
                s.sprite(s.a, &ZoBlendMode::FILTER);
                s.sprite(s.a, &ZoBlendMode::MODULATE);
            },
            1},
        {"alpha, tint and turn change no state",
            [](Scene& s) {
                s.sprite(s.a)->setAlpha(0.3);
                s.sprite(s.a)->setColor(0, 1, 0);
                s.sprite(s.a)->angle = 45;
            },
            1},
        {"another filter",
            [](Scene& s) {
                // The texture is the same throughout; the cloud's filter is what forces a second
                // draw. Its three members still share one.
                s.sprite(s.a);
                auto cloud = std::make_shared<zokr::ZoCloud>();
                s.state->add(cloud);
                for (int i = 0; i < 3; ++i) {
                    auto member = std::make_shared<ZoSprite>(i * 20.0, 0);
                    member->load(s.a);
                    cloud->add(member, true);
                }
            },
            2},
        {"a scissor",
            [](Scene& s) {
                // One draw before the clip, one for both sprites inside it and one after it, since
                // the scissor changes on entering and on leaving.
                s.sprite(s.a);
                auto clip = std::make_shared<zokr::ZoGroup>();
                clip->width = clip->height = 50;
                clip->setScissorEnabled(true);
                s.state->add(clip);
                s.sprite(s.a, nullptr, clip);
                s.sprite(s.a, nullptr, clip);
                s.sprite(s.a);
            },
            3},
        {"the display list between the layers",
            [](Scene& s) {
                zokr::ZoHooks::displayList = std::make_shared<RunningList>();
                s.sprite(s.a)->drawingLayer = Zo::DRAWINGLAYER_BACK;
                s.sprite(s.a);
            },
            2},
        {"the layers without a display list",
            [](Scene& s) {
                // Counterpart of the case above: without a running list nothing comes between the
                // layers, so they join.
                s.sprite(s.a)->drawingLayer = Zo::DRAWINGLAYER_BACK;
                s.sprite(s.a);
            },
            1},
        {"an upload of the texture",
            [](Scene& s) {
                // The first sprite must be drawn with the old picture. If its quad were still
                // waiting when the upload ran, it would show the new one.
                s.sprite(s.a);
                auto upload = std::make_shared<Upload>();
                upload->texture = s.a;
                s.state->add(upload);
                s.sprite(s.a);
            },
            2},
        {"texts of one font, then a sprite",
            [](Scene& s) {
                // Both texts pass a null font and so draw from the same one; the sprite's texture
                // then closes their batch.
                s.state->add(std::make_shared<zokr::ZoText>(0, 0, nullptr, "ab"));
                s.state->add(std::make_shared<zokr::ZoText>(0, 40, nullptr, "cd"));
                s.sprite(s.a);
            },
            2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        c.build(scene);
        EXPECT_EQ(scene.drawFrame(), c.draws);
        // Quads still waiting here would be missing from the frame, even where the draw count
        // happened to match.
        EXPECT_EQ(zokr::ZoBatch::pendingQuads(), 0u) << "the frame leaves nothing undrawn";
    }
}

TEST(ZoBatch, APictureLyingTexelForPixelIsSampledNearest)
{
    using plat::TextureFilter;
    struct Case {
        const char* name;
        std::function<void(Scene&)> build;
        TextureFilter filter;
    };
    const Case cases[] = {
        {"on a whole pixel", [](Scene& s) { s.sprite(s.a); }, TextureFilter::Nearest},
        {"between pixels, snapped to one", [](Scene& s) { s.sprite(s.a)->x = 10.4; }, TextureFilter::Nearest},
        {"a frame of a strip",
            [](Scene& s) {
                // The strip holds 64 / 16 = 4 frames and frame 2 begins at texel 32, so an offset
                // into the texture does not rule out nearest sampling.
                auto strip = std::make_shared<ZoSprite>(10, 10);
                strip->load(plat::Bitmap(64, 16, 0xFF00FF00), 16, 16);
                strip->show(2);
                s.state->add(strip);
            },
            TextureFilter::Nearest},
        {"a large picture of its own texture",
            [](Scene& s) {
                auto large = std::make_shared<ZoSprite>(3, 4);
                large->load(plat::Bitmap(300, 20, 0xFF00FF00));
                s.state->add(large);
            },
            TextureFilter::Nearest},
        {"tinted and faded", [](Scene& s) { s.sprite(s.a)->setAlpha(0.5); }, TextureFilter::Nearest},
        {"turned", [](Scene& s) { s.sprite(s.a)->angle = 30; }, TextureFilter::Linear},
        {"scaled", [](Scene& s) { s.sprite(s.a)->scale = {2, 2}; }, TextureFilter::Linear},
        {"mirrored",
            [](Scene& s) {
                auto mirrored = s.sprite(s.a);
                mirrored->facing = mirrored->flip;
            },
            TextureFilter::Linear},
        {"on a back buffer larger than the canvas",
            [](Scene& s) {
                // At twice the canvas size one texel covers 2 by 2 pixels, so even an unturned
                // sprite on a whole pixel no longer matches texel for pixel.
                s.rig.gpu.configureBackBuffer(int(Zo::width) * 2, int(Zo::height) * 2);
                s.sprite(s.a);
            },
            TextureFilter::Linear},
        {"in one draw with a turned one",
            [](Scene& s) {
                // A draw has one filter for all its quads. The turned sprite comes second, so the
                // choice cannot be settled by the first quad: one that needs linear sampling
                // decides for the whole batch.
                s.sprite(s.a);
                s.sprite(s.a)->angle = 30;
            },
            TextureFilter::Linear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        c.build(scene);
        // An assertion that ends the test, because front() below needs a recorded draw, and with
        // more than one the first would not speak for the whole scene.
        ASSERT_EQ(scene.drawFrame(), 1u);
        EXPECT_EQ(scene.rig.gpu.draws().front().filter, c.filter);
    }
}
