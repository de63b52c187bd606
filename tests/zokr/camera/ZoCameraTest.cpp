/*
 * Steps the camera by hand with chosen time steps and checks its projection, shakes, fades,
 * flashes, bounds and following against worked-out numbers. A helper starts an engine with an
 * empty state, sets Zo::dt and updates the camera directly, so no frame clock blurs the results.
 * Steps are in seconds while the durations given to the camera's effects are in milliseconds.
 * Colour effects are read from the camera's overlay sprite, and one check draws a frame to see
 * where that overlay lands.
 */
#include "platform/app/CanvasSize.h"
#include "support/ZoRig.h"

#include "zokr/ZoSprite.h"
#include "zokr/camera/ZoCamera.h"
#include "zokr/render/ZoBatch.h"
#include "zokr/util/ZoMath.h"

#include <gtest/gtest.h>

#include <cmath>

using strelltest::ZoRig;
using zokr::Zo;
using zokr::ZoCamera;

namespace {

struct Running {
    ZoRig rig;
    ZoCamera* camera = nullptr;
    Running()
    {
        rig.start(std::make_shared<zokr::ZoState>());
        camera = Zo::camera();
    }
    void step(double dt = 0.02)
    {
        Zo::dt = dt;
        camera->update();
    }
};

} // namespace

TEST(ZoCamera, ProjectionMapsTheCanvasOntoClipSpace)
{
    Running engine;
    struct Case {
        double x, y, clipX, clipY;
    };
    // Clip x is 2x / 1136 - 1 and clip y is 1 - 2y / 640, as y points down on the canvas. For
    // (284, 480) that gives 0.5 - 1 = -0.5 and 1 - 1.5 = -0.5.
    const Case cases[] = {{0, 0, -1, 1}, {plat::CanvasSize::width, plat::CanvasSize::height, 1, -1}, {568, 320, 0, 0}, {284, 480, -0.5, -0.5}};
    for (const Case& c : cases) {
        double cx, cy;
        engine.camera->projection.transformPoint(c.x, c.y, cx, cy);
        EXPECT_NEAR(cx, c.clipX, 1e-12);
        EXPECT_NEAR(cy, c.clipY, 1e-12);
        engine.camera->baseProjection.transformPoint(c.x, c.y, cx, cy);
        EXPECT_NEAR(cx, c.clipX, 1e-12);
    }
    EXPECT_EQ(Zo::viewWidth, 1136u);
    EXPECT_EQ(Zo::viewHeight, 640u);
    EXPECT_EQ(engine.camera->sprite->width, plat::CanvasSize::width);
    EXPECT_EQ(engine.camera->sprite->alpha(), 0);
}

TEST(ZoCamera, ShakeStaysWithinItsAmplitudeAndEndsAtZero)
{
    Running engine;
    int calls = 0;
    engine.camera->shake(200, 5, [&] { ++calls; });
    double largest = 0;
    // Six steps make 0.18 s, just short of the 200 ms; the seventh reaches 0.21 s and ends the
    // shake.
    for (int i = 0; i < 6; ++i) {
        engine.step(0.03);
        largest
            = std::max({largest, std::fabs(engine.camera->effectOffset.x), std::fabs(engine.camera->effectOffset.y)});
        EXPECT_LE(std::fabs(engine.camera->effectOffset.x), 5);
        EXPECT_LE(std::fabs(engine.camera->effectOffset.y), 5);
    }
    // Without a lower limit, a shake that never moves would pass the checks above.
    EXPECT_GT(largest, 1);
    EXPECT_EQ(calls, 0);
    engine.step(0.03);
    EXPECT_EQ(engine.camera->effectOffset.x, 0);
    EXPECT_EQ(engine.camera->effectOffset.y, 0);
    EXPECT_EQ(calls, 1);

    // Eased, the range shrinks with the time left; a second shake drops the first one's callback.
    engine.camera->shake(
        1000, 10, [&] { calls += 100; }, true, ZoCamera::HORIZONTAL);
    // A source this close to 1 pushes the offset to the upper end of its range, which makes the
    // range itself visible. The values fit the time left as a step begins: the whole second gives
    // 10, the remaining half gives 5.
    zokr::ZoMath::setRandomSource([] { return 0.999999; });
    engine.step(0.5);
    EXPECT_NEAR(engine.camera->effectOffset.x, 10, 1e-3);
    engine.step(0.25);
    EXPECT_NEAR(engine.camera->effectOffset.x, 5, 1e-3);
    EXPECT_EQ(engine.camera->effectOffset.y, 0);
    engine.camera->shake(100, 1);
    engine.step(0.2);
    EXPECT_EQ(calls, 1);
    // While the clock stands, a shake stands too.
    engine.camera->shake(100, 1);
    for (int i = 0; i < 10; ++i)
        engine.step(0);
    EXPECT_TRUE(engine.camera->shakeEffect.active);
}

TEST(ZoCamera, FadesAndFlashesMoveTheOverlayColour)
{
    Running engine;
    zokr::ZoColor& overlay = engine.camera->sprite->colorComponent;
    int calls = 0;
    engine.camera->fadeOut(200, 0xFF000000, [&] { ++calls; });
    EXPECT_EQ(overlay.red, 0);
    engine.step(0.1);
    EXPECT_NEAR(overlay.alpha, 0.5, 1e-9);
    engine.step(0.1);
    EXPECT_EQ(overlay.alpha, 1);
    EXPECT_EQ(calls, 1);

    engine.camera->fade(200, 0x00000000);
    engine.step(0.1);
    EXPECT_NEAR(overlay.alpha, 0.5, 1e-9);
    EXPECT_EQ(overlay.red, 0);
    engine.step(0.1);
    EXPECT_EQ(overlay.alpha, 0);

    engine.camera->flash(400, 0xAAFF3333, [&] { calls += 10; });
    // The first step shows the flash at its full 0xAA / 255 without using up any time. That is why
    // a further 0.2 s of the 400 ms leaves exactly half.
    engine.step(0.016);
    EXPECT_NEAR(overlay.alpha, 0xAA / 255.0, 1e-9);
    EXPECT_NEAR(overlay.green, 0x33 / 255.0, 1e-9);
    engine.step(0.2);
    EXPECT_NEAR(overlay.alpha, 0xAA / 255.0 / 2, 1e-9);
    engine.step(0.2);
    EXPECT_EQ(overlay.alpha, 0);
    EXPECT_NEAR(overlay.red, 1, 1e-9);
    EXPECT_EQ(calls, 11);

    // The overlay covers the view exactly wherever the camera stands, and only while visible.
    engine.camera->fadeOut(0, 0xFF00FF00);
    engine.step(0.016);
    engine.camera->x = 300;
    engine.step(0.016);
    // Drawn by itself, its draw shows the matrix.
    zokr::ZoBatch::enabled = false;
    Zo::draw();
    ASSERT_EQ(engine.rig.gpu.draws().size(), 1u);
    const auto& m = engine.rig.gpu.draws()[0].uniforms[0];
    // Elements 12 and 13 hold the translation. (-1, 1) is the top left corner of clip space, so
    // moving the camera to 300 has not shifted the overlay.
    EXPECT_NEAR(m[12], -1, 1e-6);
    EXPECT_NEAR(m[13], 1, 1e-6);
}

TEST(ZoCamera, BoundsAndFollowing)
{
    struct Case {
        double bx, bw, x, expected;
    };
    // The right limit is bx + bw - 1136, so 0 + 2000 - 1136 = 864 for the second case. In the last
    // one the area is narrower than the view, the limit of -236 lies left of bx, and the left edge
    // wins.
    const Case cases[] = {{0, 2000, -50, 0}, {0, 2000, 900, 864}, {0, 2000, 400, 400}, {100, 800, 500, 100}};
    for (const Case& c : cases) {
        Running engine;
        engine.camera->setBounds(c.bx, 0, c.bw, 640);
        engine.camera->x = c.x;
        engine.step();
        EXPECT_EQ(engine.camera->x, c.expected) << c.bx << " " << c.bw << " " << c.x;
    }
    Running engine;
    auto target = std::make_shared<zokr::ZoEntity>(1000, 300);
    target->width = 100;
    target->height = 40;
    engine.camera->follow(target);
    engine.step();
    EXPECT_EQ(engine.camera->x, 1000 + (100 - plat::CanvasSize::width) / 2.0);
    EXPECT_EQ(engine.camera->position.y, 300 + (40 - 640) / 2.0);
    // The rectangle is a zone of the view in which the target may move freely. From camera 0 the
    // target's right edge is at 1100, 100 past the zone's edge at 1000, so x becomes 100.
    // Vertically 300 to 340 lies within 100 to 500, so y stays 0.
    engine.camera->follow(target, zokr::ZoRect(100, 100, 900, 400));
    engine.camera->x = 0;
    engine.camera->y = 0;
    engine.step();
    EXPECT_EQ(engine.camera->x, 100);
    EXPECT_EQ(engine.camera->y, 0);
    engine.camera->reset();
    EXPECT_EQ(engine.camera->x, 0);
}
