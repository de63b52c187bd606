#include "support/ZoGl.h"

#include "zokr/ZoGroup.h"
#include "zokr/ZoSprite.h"
#include "zokr/render/ZoCache.h"
#include "zokr/render/ZoKeptLayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using zokr::Zo;
using zokr::ZoKeptLayer;
using zokr::ZoSprite;

namespace {

// A screen of an opaque ground and sprites of every kind of blend over it, with a dialog over
// the screen: a dim and a panel, all in one drawing layer (the game builds its screens in the
// fore one).
struct Covered : strelltest::ZoGl {
    int32_t layer;
    std::shared_ptr<zokr::ZoState> dialog = std::make_shared<zokr::ZoState>();
    std::shared_ptr<ZoSprite> ground;
    std::shared_ptr<ZoSprite> moving;
    std::shared_ptr<ZoSprite> repainted;
    std::shared_ptr<zokr::ZoGroup> clip;

    explicit Covered(int32_t layer = Zo::DRAWINGLAYER_BACK)
        : layer(layer)
    {
        Zo::background = zokr::ZoColor(0.1, 0.1, 0.2, 1);
        plat::Bitmap field(128, 128, 0xFF305070);
        field.fillRect({0, 64, 128, 64}, 0xFF705030);
        ground = add(state, field, 0, 0);
        moving = add(state, plat::Bitmap(20, 20, 0xC0FF8000), 10, 10);
        moving->angle = 15;
        add(state, plat::Bitmap(16, 16, 0xFF00FF00), 40, 30)->setAlpha(0.5);
        repainted = add(state, plat::Bitmap(24, 12, 0xFFFFFFFF), 70, 90);
        auto tinted = add(state, plat::Bitmap(18, 18, 0x80FFFFFF), 90, 20);
        tinted->setColor(1, 0.4, 0.2);
        tinted->scale = zokr::ZoPoint(1.5, 1.25);
        // Under a screen in the back layer, drawn in the fore one over the dialog's dim: never
        // part of the kept picture.
        add(state, plat::Bitmap(10, 10, 0xFFFF00FF), 100, 100)->drawingLayer = Zo::DRAWINGLAYER_FORE;
        clip = std::make_shared<zokr::ZoGroup>(50, 50);
        clip->width = 20;
        clip->height = 20;
        state->add(clip);
        add(clip, plat::Bitmap(30, 30, 0xFF0000FF), 45, 45);

        add(dialog, plat::Bitmap(128, 128, 0x80000000), 0, 0);
        add(dialog, plat::Bitmap(60, 40, 0xFFE0E0E0), 30, 44);
        Zo::pushState(dialog);
    }
    std::shared_ptr<ZoSprite> add(
        const std::shared_ptr<zokr::ZoGroup>& into, const plat::Bitmap& picture, double x, double y)
    {
        auto s = std::make_shared<ZoSprite>(x, y);
        s->load(picture);
        s->drawingLayer = layer;
        into->add(s);
        return s;
    }
    // The frame as it is drawn with the covered layer drawn afresh.
    plat::Bitmap drawnAfresh()
    {
        ZoKeptLayer::enabled = false;
        plat::Bitmap shot = frame();
        ZoKeptLayer::enabled = true;
        return shot;
    }
};

} // namespace

// The covered screen is kept from its third frame still, to the very bytes it draws; a sprite
// moved, a picture repainted in its own texture, a clipped group and a dialog gone each leave it
// drawn afresh until it is still again, a sprite changing every frame leaves the still ground
// under it kept, and every frame meanwhile is the one drawn afresh.
TEST(ZoKeptLayerRender, ACoveredStillScreenIsKeptToTheBytesAndLetGoOnAnyChange)
{
    for (const int32_t layer : {Zo::DRAWINGLAYER_BACK, Zo::DRAWINGLAYER_FORE}) {
        SCOPED_TRACE(layer == Zo::DRAWINGLAYER_BACK ? "back layer" : "fore layer");
        Covered scene(layer);
        const plat::Bitmap reference = scene.drawnAfresh();
        for (int frame = 0; frame < 4; ++frame) {
            const plat::Bitmap shot = scene.frame();
            EXPECT_EQ(shot.pixels(), reference.pixels()) << "frame " << frame;
            EXPECT_EQ(ZoKeptLayer::showedKept(), frame >= 2) << "frame " << frame;
        }

        struct Change {
            std::string name;
            std::function<void()> make;
        };
        const Change changes[] = {
            {"moved", [&] { scene.moving->x += 3; }},
            {"repainted", [&] { scene.repainted->overwriteDirect(plat::Bitmap(24, 12, 0xFF00C0C0)); }},
            {"recoloured ground", [&] { scene.ground->setColor(0.8, 1, 1); }},
        };
        for (const Change& change : changes) {
            change.make();
            scene.state->update();
            const plat::Bitmap expected = scene.drawnAfresh();
            EXPECT_NE(expected.pixels(), reference.pixels()) << change.name << " changed nothing to see";
            for (int frame = 0; frame < 4; ++frame) {
                const plat::Bitmap shot = scene.frame();
                EXPECT_EQ(shot.pixels(), expected.pixels()) << change.name << ", frame " << frame;
            }
            EXPECT_TRUE(ZoKeptLayer::showedKept()) << change.name << ": kept again once still";
        }

        // A sprite that changes every frame, over the ground: the ground is kept under it.
        for (int frame = 0; frame < 5; ++frame) {
            scene.moving->setAlpha(0.3 + 0.1 * frame);
            scene.state->update();
            const plat::Bitmap expected = scene.drawnAfresh();
            EXPECT_EQ(scene.frame().pixels(), expected.pixels()) << "pulsing, frame " << frame;
            if (frame >= 2)
                EXPECT_TRUE(ZoKeptLayer::showedKept()) << "pulsing, frame " << frame;
        }
        scene.moving->setAlpha(1);
        scene.state->update();

        // A scissor is no batched quad: the layer is drawn as it goes, and correctly.
        scene.clip->setScissorEnabled(true);
        const plat::Bitmap clipped = scene.drawnAfresh();
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_EQ(scene.frame().pixels(), clipped.pixels()) << "clipped, frame " << frame;
            EXPECT_FALSE(ZoKeptLayer::showedKept()) << "clipped, frame " << frame;
        }

        scene.clip->setScissorEnabled(false);
        Zo::popState();
        const plat::Bitmap alone = scene.drawnAfresh();
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_EQ(scene.frame().pixels(), alone.pixels()) << "uncovered, frame " << frame;
            EXPECT_FALSE(ZoKeptLayer::showedKept()) << "uncovered, frame " << frame;
        }
    }
}

// A covered layer that is not opaque (over a transparent background) would not land on the next
// frame's cleared back buffer as it was drawn, and one of a few small sprites costs less than a
// picture of the canvas: neither is kept.
TEST(ZoKeptLayerRender, ALayerNotOpaqueOrSmallerThanTheCanvasIsDrawnEveryFrame)
{
    struct Case {
        const char* name;
        std::function<void(Covered&)> make;
    };
    const Case cases[] = {
        {"not opaque",
            [](Covered& scene) {
                Zo::background = zokr::ZoColor(0, 0, 0, 0);
                scene.ground->setAlpha(0.5);
            }},
        {"small", [](Covered& scene) { scene.ground->visible = false; }},
    };
    for (const Case& c : cases) {
        Covered scene;
        c.make(scene);
        scene.state->update();
        const plat::Bitmap reference = scene.drawnAfresh();
        for (int frame = 0; frame < 4; ++frame) {
            EXPECT_EQ(scene.frame().pixels(), reference.pixels()) << c.name << ", frame " << frame;
            EXPECT_FALSE(ZoKeptLayer::showedKept()) << c.name << ", frame " << frame;
        }
    }
}
