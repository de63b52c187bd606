/*
 * Draws sprites, clouds and camera effects through a real offscreen context and compares the
 * pixels that come out. Gl supplies the engine and puts sprites into its state; a test then
 * changes their fields and calls frame() for a bitmap of the result. Expected values are worked
 * out by hand from position, size and blending, with probes just inside and just outside an edge
 * where the extent matters. Background, frame time and display list are global engine state, so
 * they hold for every later frame of a test.
 */
#include "support/ZoGl.h"

#include "zokr/ZoCloud.h"
#include "zokr/ZoHooks.h"
#include "zokr/ZoSprite.h"
#include "zokr/camera/ZoCamera.h"
#include "zokr/render/ZoCache.h"
#include "zokr/util/ZoMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

using strelltest::Rgba;
using strelltest::pixelIs;
using zokr::Zo;
using zokr::ZoSprite;

namespace {

// Packed with alpha in the top byte, then red, green and blue, whereas the expected Rgba values
// are written red first and alpha last.
constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t GREEN = 0xFF00FF00;
constexpr uint32_t BLUE = 0xFF0000FF;
constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr Rgba CLEAR{0, 0, 0, 0};

// The offscreen engine with a helper that puts sprites into its state.
struct Gl : strelltest::ZoGl {
    // A frame size of 0 x 0 shows the whole picture as one frame. The returned sprite is the one
    // in the state, so changes made to it before frame() are drawn.
    std::shared_ptr<ZoSprite> sprite(const plat::Bitmap& picture, double x, double y, double fw = 0, double fh = 0)
    {
        auto s = std::make_shared<ZoSprite>(x, y);
        s->load(picture, fw, fh);
        state->add(s);
        return s;
    }
};

// Left half red, right half blue.
plat::Bitmap halves(int w, int h)
{
    plat::Bitmap picture(w, h, RED);
    // For an odd width the blue half gets the extra column: 5 splits into 2 red and 3 blue.
    picture.fillRect({w / 2, 0, w - w / 2, h}, BLUE);
    return picture;
}

// A display list that keeps what the back buffer held when its turn came.
struct Snapshot : zokr::ZoDisplayListHook {
    // Stays empty until render is called, which is how the test can tell that the list had its
    // turn at all.
    std::vector<uint8_t> pixels;
    bool isRunning() const override { return true; }
    void render() override { pixels = Zo::context()->readBackBuffer(); }
    void dispose() override { }
};

} // namespace

TEST(ZoSpriteRender, OpaqueSpriteFillsExactlyItsBox)
{
    Gl gl;
    gl.sprite(plat::Bitmap(20, 10, RED), 30, 40);
    const plat::Bitmap shot = gl.frame();
    ASSERT_EQ(shot.width(), 128);
    // The box covers x 30 to 49 and y 40 to 49. All four corner pixels are probed here, then the
    // pixel next to each side, so a shift or stretch by one pixel shows.
    for (auto [x, y] : {std::pair{30, 40}, {49, 40}, {30, 49}, {49, 49}, {40, 45}})
        EXPECT_TRUE(pixelIs(shot, x, y, {255, 0, 0, 255}));
    for (auto [x, y] : {std::pair{29, 40}, {50, 40}, {30, 39}, {30, 50}})
        EXPECT_TRUE(pixelIs(shot, x, y, CLEAR));
}

TEST(ZoSpriteRender, APictureOnWholePixelsShowsEachTexelAsItIs)
{
    // Neighbouring texels of far-apart colours: a sample off a texel's centre would mix them.
    auto checkered = [](int w, int h) {
        plat::Bitmap picture(w, h, RED);
        // Blue flips between 0 and 255 from each texel to the next: (0, 0) is 0, 0, 0 and (1, 0)
        // is 37, 0, 255.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                picture.setPixel32(x, y, 0xFF000000 | uint32_t(x * 37 % 256) << 16 | uint32_t(y * 53 % 256) << 8
                        | uint32_t((x + y) % 2 ? 255 : 0));
        return picture;
    };
    // A picture on a shared page and one of its own texture, wider than a power of two.
    for (auto [w, h, x, y] : {std::array{24, 18, 7, 9}, std::array{300, 20, -90, 60}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        Gl gl;
        const plat::Bitmap picture = checkered(w, h);
        // The extra 0.3 must be rounded away, since the comparison below expects the picture at
        // the whole x.
        gl.sprite(picture, x + 0.3, y);
        const plat::Bitmap shot = gl.frame();
        int wrong = 0;
        // Only the part on the canvas is compared. For the 300 px picture at -90, the 128 columns
        // of the shot show texels 90 to 217.
        for (int py = std::max(0, y); py < std::min(shot.height(), y + h); ++py)
            for (int px = std::max(0, x); px < std::min(shot.width(), x + w); ++px) {
                const uint32_t texel = picture.getPixel32(px - x, py - y);
                const Rgba expected{int(texel >> 16 & 255), int(texel >> 8 & 255), int(texel & 255), 255};
                // Tolerance 0 asks for the exact colour. Counting the misses gives one failure for
                // a picture instead of one for each pixel.
                wrong += pixelIs(shot, px, py, expected, 0) ? 0 : 1;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(ZoSpriteRender, AlphaAndBlendModesOverTheBackground)
{
    Gl gl;
    Zo::background = zokr::ZoColor(0, 0, 0, 1);
    auto half = gl.sprite(plat::Bitmap(10, 10, WHITE), 0, 0);
    half->setAlpha(0.5);
    EXPECT_TRUE(pixelIs(gl.frame(), 5, 5, {128, 128, 128, 255}));
    Zo::background = zokr::ZoColor(0.2, 0, 0, 1);
    auto added = gl.sprite(plat::Bitmap(10, 10, GREEN), 20, 0);
    added->blend = &zokr::ZoBlendMode::ADD;
    auto tinted = gl.sprite(plat::Bitmap(10, 10, WHITE), 40, 0);
    tinted->setColor(0, 0, 1);
    const plat::Bitmap shot = gl.frame();
    // Half of white is 128, and half of the background's red (0.2 x 255 = 51) adds about 26 to the
    // red channel.
    EXPECT_TRUE(pixelIs(shot, 5, 5, {128 + 26, 128, 128, 255}, 3));
    // Adding keeps the background's red of 51 beside the full green, where normal blending of an
    // opaque sprite would hide it.
    EXPECT_TRUE(pixelIs(shot, 25, 5, {51, 255, 0, 255}));
    EXPECT_TRUE(pixelIs(shot, 45, 5, {0, 0, 255, 255}));
    EXPECT_TRUE(pixelIs(shot, 60, 5, {51, 0, 0, 255}));
}

TEST(ZoSpriteRender, RotationMirroringAndScale)
{
    Gl gl;
    // 40 x 10 at (40, 60) turned a quarter about its centre (60, 65): it now stands 10 wide, 40 high.
    auto turned = gl.sprite(plat::Bitmap(40, 10, GREEN), 40, 60);
    turned->angle = 90;
    auto mirrored = gl.sprite(halves(20, 10), 4, 4);
    mirrored->facing = ZoSprite::LEFT;
    auto scaled = gl.sprite(halves(20, 10), 80, 20);
    scaled->scale = zokr::ZoPoint(2, 2);
    const plat::Bitmap shot = gl.frame();
    // Upright, the bar covers x 55 to 65 and y 45 to 85. The two clear probes at x 45 and 70 lie
    // where it would be without the turn.
    EXPECT_TRUE(pixelIs(shot, 60, 47, {0, 255, 0, 255}));
    EXPECT_TRUE(pixelIs(shot, 60, 83, {0, 255, 0, 255}));
    EXPECT_TRUE(pixelIs(shot, 45, 65, CLEAR));
    EXPECT_TRUE(pixelIs(shot, 70, 65, CLEAR));
    // Mirrored in the same box: blue on the left.
    EXPECT_TRUE(pixelIs(shot, 6, 8, {0, 0, 255, 255}));
    EXPECT_TRUE(pixelIs(shot, 21, 8, {255, 0, 0, 255}));
    EXPECT_TRUE(pixelIs(shot, 25, 8, CLEAR));
    // Twice the size about the centre (90, 25): from (70, 15) to (110, 35).
    EXPECT_TRUE(pixelIs(shot, 71, 16, {255, 0, 0, 255}));
    EXPECT_TRUE(pixelIs(shot, 108, 33, {0, 0, 255, 255}));
    EXPECT_TRUE(pixelIs(shot, 68, 25, CLEAR));
    EXPECT_TRUE(pixelIs(shot, 90, 37, CLEAR));
}

TEST(ZoSpriteRender, FrameStripsShowTheirFrames)
{
    Gl gl;
    plat::Bitmap strip(24, 8, RED);
    strip.fillRect({8, 0, 8, 8}, GREEN);
    strip.fillRect({16, 0, 8, 8}, BLUE);
    auto frames = std::make_shared<ZoSprite>(10, 10);
    frames->loadForAnimation(strip, 3);
    gl.state->add(frames);
    auto shown = gl.sprite(strip, 30, 10, 8, 8);
    shown->show(2);
    frames->addAnimation("cycle", {0, 1, 2});
    frames->animate("cycle");
    Zo::dt = 1.0 / 60;
    // The first update after animate already moves on to the second entry, so the strip shows
    // green and not red.
    frames->update();
    plat::Bitmap shot = gl.frame();
    EXPECT_TRUE(pixelIs(shot, 12, 12, {0, 255, 0, 255}));
    EXPECT_TRUE(pixelIs(shot, 17, 17, {0, 255, 0, 255}));
    EXPECT_TRUE(pixelIs(shot, 19, 12, CLEAR));
    EXPECT_TRUE(pixelIs(shot, 33, 13, {0, 0, 255, 255}));
}

TEST(ZoSpriteRender, BackLayerSpritesLieUnderTheDisplayList)
{
    Gl gl;
    auto snapshot = std::make_shared<Snapshot>();
    zokr::ZoHooks::displayList = snapshot;
    auto back = gl.sprite(plat::Bitmap(10, 10, RED), 0, 0);
    back->drawingLayer = Zo::DRAWINGLAYER_BACK;
    gl.sprite(plat::Bitmap(10, 10, BLUE), 20, 0);
    const plat::Bitmap shot = gl.frame();
    ASSERT_FALSE(snapshot->pixels.empty());
    // The snapshot was taken in mid-frame: the back sprite is there already, the other one is not,
    // though the finished shot holds both.
    EXPECT_TRUE(strelltest::near(strelltest::pixelAt(snapshot->pixels, 128, 5, 5), {255, 0, 0, 255}));
    EXPECT_TRUE(strelltest::near(strelltest::pixelAt(snapshot->pixels, 128, 25, 5), CLEAR));
    EXPECT_TRUE(pixelIs(shot, 5, 5, {255, 0, 0, 255}));
    EXPECT_TRUE(pixelIs(shot, 25, 5, {0, 0, 255, 255}));
}

TEST(ZoSpriteRender, CameraFadeAndFlashColourTheView)
{
    Gl gl;
    Zo::background = zokr::ZoColor(0, 0, 0, 1);
    gl.sprite(plat::Bitmap(10, 10, WHITE), 0, 0);
    zokr::ZoCamera& camera = *Zo::camera();
    // With a duration of 0 a single update takes the fade to full cover, over the sprite as well
    // as the background.
    camera.fadeOut(0, GREEN);
    Zo::dt = 0.016;
    camera.update();
    plat::Bitmap shot = gl.frame();
    EXPECT_TRUE(pixelIs(shot, 5, 5, {0, 255, 0, 255}));
    EXPECT_TRUE(pixelIs(shot, 100, 100, {0, 255, 0, 255}));

    camera.flash(400, 0xAAFF3333);
    camera.update();
    shot = gl.frame();
    // The flash lies on black at its full alpha of 0xAA = 170: red 255 gives 170 and 0x33 = 51
    // gives 51 x 170 / 255 = 34. Nothing of the green fade is left.
    EXPECT_TRUE(pixelIs(shot, 100, 100, {170, 34, 34, 255}));
    // Thirty updates of 16 ms make 480 ms, more than the 400 ms of the flash.
    for (int i = 0; i < 30; ++i)
        camera.update();
    shot = gl.frame();
    EXPECT_TRUE(pixelIs(shot, 100, 100, {0, 0, 0, 255}));
    EXPECT_TRUE(pixelIs(shot, 5, 5, {255, 255, 255, 255}));

    // A shake moves every picture against the offset: +3 on x draws the sprite 3 to the left.
    zokr::ZoMath::setRandomSource([] { return 0.9999999; });
    // The random source is pinned just below 1, so the offset comes out a hair short of 3.
    camera.shake(100, 3);
    camera.update();
    EXPECT_NEAR(camera.effectOffset.x, 3, 1e-5);
    shot = gl.frame();
    // The 10 px sprite now spans x -3 to 6, so pixel 6 is its last one.
    EXPECT_TRUE(pixelIs(shot, 6, 5, {255, 255, 255, 255}));
    EXPECT_TRUE(pixelIs(shot, 8, 5, {0, 0, 0, 255}));
}

TEST(ZoSpriteRender, CloudDrawsItsMembersInOneCall)
{
    Gl gl;
    auto cloud = std::make_shared<zokr::ZoCloud>();
    gl.state->add(cloud);
    plat::Bitmap white(8, 8, WHITE);
    const uint32_t colours[] = {RED, GREEN, BLUE, 0xFFFFFF00, 0xFF00FFFF};
    auto shared = zokr::ZoCache::texture(white, true);
    for (int i = 0; i < 5; ++i) {
        auto member = std::make_shared<ZoSprite>(i * 20.0, 50);
        // All members use the same texture and differ only in colour and place, so one draw call
        // must still give each its own colour.
        member->load(shared);
        member->color(colours[i]);
        cloud->add(member, true);
    }
    const plat::Bitmap shot = gl.frame();
    EXPECT_EQ(Zo::context()->drawCallsThisFrame(), 1u);
    EXPECT_TRUE(pixelIs(shot, 4, 54, {255, 0, 0, 255}));
    EXPECT_TRUE(pixelIs(shot, 24, 54, {0, 255, 0, 255}));
    EXPECT_TRUE(pixelIs(shot, 84, 54, {0, 255, 255, 255}));
    EXPECT_TRUE(pixelIs(shot, 12, 54, CLEAR));
}

TEST(ZoSpriteRender, ALostContextComesBackWithTheSamePicture)
{
    Gl gl;
    auto icon = std::make_shared<zokr::ZoEmbeddedImage>(zokr::ZoEmbeddedImage{"icon", halves(16, 16)});
    auto fromImage = std::make_shared<ZoSprite>(60, 60, icon);
    gl.state->add(fromImage);
    gl.sprite(halves(30, 20), 5, 5)->angle = 30;
    auto overwritten = gl.sprite(plat::Bitmap(12, 12, RED), 90, 10);
    // The sprite was loaded red, so green after the loss proves that the overwritten picture is
    // restored and not the one first loaded.
    overwritten->overwriteDirect(plat::Bitmap(12, 12, GREEN));
    auto cloud = std::make_shared<zokr::ZoCloud>();
    gl.state->add(cloud);
    auto member = std::make_shared<ZoSprite>(10, 100);
    member->load(plat::Bitmap(8, 8, BLUE));
    cloud->add(member, true);
    const plat::Bitmap before = gl.frame();

    Zo::context()->simulateContextLoss();
    const plat::Bitmap after = gl.frame();
    EXPECT_TRUE(gl.rig.logged("onStageCreate true"));
    // These probes come before the full comparison because two equally empty frames would also
    // match each other.
    EXPECT_TRUE(pixelIs(after, 95, 15, {0, 255, 0, 255}));
    EXPECT_TRUE(pixelIs(after, 12, 102, {0, 0, 255, 255}));
    EXPECT_EQ(before.pixels(), after.pixels());
}
