/*
 * Checks the sprite's model and the draw commands it leads to, without looking at pixels. Scene
 * starts the engine over a recording GPU context; drawFrame draws once and hands back the recorded
 * draws, whose matrix, colour constant and blend factors the tests read. canvasPoint turns such a
 * matrix back into canvas pixels, so placement can be stated as corner positions. With batching
 * off a visible sprite makes one draw, which lets tests count draws to see what was left out.
 * Effects and animations advance by the global Zo::dt, which a test sets before it calls update.
 */
#include "platform/app/CanvasSize.h"
#include "support/ZoRig.h"

#include "zokr/ZoGroup.h"
#include "zokr/ZoPauseState.h"
#include "zokr/ZoSprite.h"
#include "zokr/camera/ZoCamera.h"
#include "zokr/effect/sprite/ZoFlickerSpriteEffect.h"
#include "zokr/render/ZoBatch.h"

#include <gtest/gtest.h>

#include <cmath>

using strelltest::ZoRig;
using zokr::Zo;
using zokr::ZoSprite;

namespace {

// The engine started on a plain canvas-sized screen whose state holds the sprites under test. Each
// sprite draws by itself, so that its draw shows its matrix and colour constant; batches are held to
// the same pixels in ZoBatchRenderTest.
struct Scene {
    ZoRig rig;
    std::shared_ptr<zokr::ZoState> state = std::make_shared<zokr::ZoState>();
    Scene()
    {
        rig.start(state);
        zokr::ZoBatch::enabled = false;
    }

    std::shared_ptr<ZoSprite> sprite(int w, int h, double x = 0, double y = 0, uint32_t argb = 0xFFFFFFFF)
    {
        auto s = std::make_shared<ZoSprite>(x, y);
        s->create(w, h, argb);
        state->add(s);
        return s;
    }
    // The draws of one whole frame's drawing.
    const std::vector<plat::RecordingGpuContext::Draw>& drawFrame()
    {
        // The result refers to the recorder's own list, which the next frame changes. Tests that
        // read it across changes take a copy with `auto draws`.
        Zo::draw();
        return rig.gpu.draws();
    }
};

struct Corner {
    double x, y;
};

// Where the recorded draw puts a quad corner, in canvas pixels.
Corner canvasPoint(const plat::RecordingGpuContext::Draw& draw, double qx, double qy)
{
    // The matrix is stored by columns: 0, 4 and 12 make up the x row, and the quad lies at z = 0.
    const auto& m = draw.uniforms[0];
    const double clipX = m[0] * qx + m[4] * qy + m[12];
    const double clipY = m[1] * qx + m[5] * qy + m[13];
    // Clip space runs from -1 to 1 with y up, the canvas from 0 with y down. Clip (-1, 1) is
    // therefore the canvas point (0, 0), and clip (0, 0) its middle.
    return {(clipX + 1) * Zo::width / 2, (1 - clipY) * Zo::height / 2};
}

// qx and qy count in the picture's own pixels, so (0, 0) and (100, 50) are opposite corners of a
// 100 x 50 sprite.
void expectCorner(const plat::RecordingGpuContext::Draw& draw, double qx, double qy, double x, double y)
{
    const Corner c = canvasPoint(draw, qx, qy);
    EXPECT_NEAR(c.x, x, 1e-3) << "quad corner " << qx << "," << qy;
    EXPECT_NEAR(c.y, y, 1e-3) << "quad corner " << qx << "," << qy;
}

} // namespace

TEST(ZoSprite, LoadingSetsFramesPivotAndQuad)
{
    Scene scene;
    auto s = std::make_shared<ZoSprite>();
    s->load(plat::Bitmap(100, 50, 0xFF0000FF));
    EXPECT_EQ(s->frameWidth, 100);
    EXPECT_EQ(s->frameHeight, 50);
    EXPECT_EQ(s->framesPerRow, 1u);
    EXPECT_EQ(s->pivot.x, 50);
    EXPECT_EQ(s->origin.y, 25);
    // Texture sizes go up to the next power of two: 100 to 128 and 50 to 64.
    EXPECT_EQ(s->texture->width, 128u);
    EXPECT_EQ(s->texture->height, 64u);
    // Texture coordinates count in the size of what is sampled: an atlas page, for a picture this small.
    EXPECT_DOUBLE_EQ(s->quad->uvWidth, 100.0 / s->texture->sampledWidth);
    EXPECT_DOUBLE_EQ(s->quad->uvHeight, 50.0 / s->texture->sampledHeight);
    EXPECT_TRUE(s->isLoaded());

    s->load(plat::Bitmap(256, 128), 64, 64);
    EXPECT_EQ(s->framesPerRow, 4u);
    // With four frames in a row, frame 5 is column 1 of row 1, 64 px in and 64 px down. On a
    // shared page the texture's own corner u0, v0 comes on top.
    s->show(5);
    EXPECT_FLOAT_EQ(s->uvOffset[0], float(s->texture->u0 + 64.0 / s->texture->sampledWidth));
    EXPECT_FLOAT_EQ(s->uvOffset[1], float(s->texture->v0 + 64.0 / s->texture->sampledHeight));
    s->load(plat::Bitmap(512, 128), 128, 64);
    s->show(5);
    // This one has a texture of its own, so no page corner is added: 128 / 512 = 0.25 and 64 / 128
    // = 0.5.
    EXPECT_FALSE(s->texture->onPage());
    EXPECT_FLOAT_EQ(s->uvOffset[0], 0.25f);
    EXPECT_FLOAT_EQ(s->uvOffset[1], 0.5f);

    // A frame size of 50 x 0 ends in a single frame over the whole picture.
    s->load(plat::Bitmap(256, 128), 50, 0);
    EXPECT_EQ(s->frameWidth, 256);
    EXPECT_EQ(s->frameHeight, 128);

    auto strip = std::make_shared<ZoSprite>();
    strip->loadForAnimation(plat::Bitmap(96, 32), 3);
    EXPECT_EQ(strip->frameWidth, 32);
    EXPECT_EQ(strip->frameHeight, 32);
    EXPECT_EQ(strip->framesPerRow, 3u);

    auto curtain = std::make_shared<ZoSprite>();
    curtain->create(10, 10);
    EXPECT_EQ(curtain->texture->width, 16u);
    EXPECT_EQ(curtain->getKeptBitmapData()->getPixel32(9, 9), 0xFF000000u);
    // The fill covers indices 0 to 9, so (10, 10) reads as transparent.
    EXPECT_EQ(curtain->getKeptBitmapData()->getPixel32(10, 10), 0u);
}

TEST(ZoSprite, OverwriteKeepsTheLayoutAndRefusesNothingTooLarge)
{
    Scene scene;
    auto s = scene.sprite(100, 50, 30, 40, 0xFF0000FF);
    // Holding the old texture here keeps the object alive after the sprite lets go of it, so that
    // disposed() can still be asked below.
    const auto texture = s->texture;
    s->overwriteDirect(plat::Bitmap(100, 50, 0xFF00FF00));
    EXPECT_EQ(s->texture, texture);
    EXPECT_EQ(s->getKeptBitmapData()->getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(s->x, 30);
    EXPECT_EQ(s->width, 100);
    // A bitmap too large for the texture gets a texture of its own.
    s->overwriteDirect(plat::Bitmap(300, 50, 0xFFFF0000));
    EXPECT_NE(s->texture, texture);
    EXPECT_TRUE(texture->disposed());
    EXPECT_EQ(s->texture->width, 512u);

    s->keepBitmapData(false);
    EXPECT_EQ(s->getKeptBitmapData(), nullptr);
}

TEST(ZoSprite, AnimationsStepAtTheirRate)
{
    Scene scene;
    auto s = std::make_shared<ZoSprite>();
    s->load(plat::Bitmap(320, 32), 32, 32);
    int calls = 0;
    s->addAnimation("walk", {3, 4, 5, 6, 7, 8}, 15, false, [&] { ++calls; });
    s->addAnimation("idle", {0, 1}, 0);
    s->animate("walk");
    // At 60 frames a second: the first update already shows the second entry, then one a 1/15 s.
    std::vector<uint32_t> shown;
    Zo::dt = 1.0 / 60;
    // 24 updates are 0.4 s, six steps at 15 a second: enough to reach the last entry and rest
    // there.
    for (int i = 0; i < 24; ++i) {
        s->update();
        // All ten frames lie in one row, so the offset in frame widths is the index in the sheet.
        // `s->frame` is something else, the place in the animation's list: walk's entry 5 shows
        // sheet frame 8.
        const uint32_t f = uint32_t(std::lround(s->uvOffset[0] / s->quad->uvWidth));
        if (shown.empty() || shown.back() != f)
            shown.push_back(f);
        if (i == 0) {
            EXPECT_EQ(f, 4u);
        }
    }
    EXPECT_EQ(shown, (std::vector<uint32_t>{4, 5, 6, 7, 8}));
    // Resting on its last entry, an unlooped animation calls back at every step.
    EXPECT_GE(calls, 2);
    const int restingCalls = calls;
    for (int i = 0; i < 8; ++i)
        s->update();
    // Eight updates of 1/60 s make two steps of 1/15 s, hence two more calls.
    EXPECT_EQ(calls, restingCalls + 2);

    // Asking for the running animation again changes nothing, so it stays on its last entry.
    // Passing true starts it over, and an unknown name leaves the current one in place.
    s->animate("walk");
    EXPECT_EQ(s->frame, 5u);
    s->animate("walk", true);
    EXPECT_EQ(s->frame, 0u);
    const int beforeSkip = calls;
    s->animate("nothing");
    EXPECT_EQ(s->animation->name, "walk");

    s->skipAnimation(true);
    const float frozen = s->uvOffset[0];
    Zo::dt = 1.0 / 15;
    s->update();
    EXPECT_EQ(s->uvOffset[0], frozen);
    // A skipped animation still counts on while the picture stands still. One update gives two
    // entries: the step a fresh start takes at once and the 1/15 s that passed.
    EXPECT_EQ(s->frame, 2u);
    EXPECT_EQ(calls, beforeSkip);
    s->animate("idle");
    EXPECT_EQ(s->animation->framerate, 15u);
}

TEST(ZoSprite, DrawPlacesScalesMirrorsAndClampsTheQuad)
{
    struct Case {
        const char* name;
        double x, y;
        double scale;
        bool mirrored;
        bool fitInScreen;
        // Where quad corner (0, 0) lands, which is not always the left one on screen: mirrored, it
        // lies to the right of bottomRight.
        Corner topLeft;
        Corner bottomRight;
    };
    // The sprite is 100 x 50. Scaled by 2 at (10, 20), it grows about its centre (60, 45) to 200 x
    // 100, from (-40, -5) to (160, 95). Mirrored and scaled, it grows from its corner at (110, 20)
    // instead, leftwards and down. Clamping moves the box without shrinking it: at the right 1036
    // + 100 is the canvas width, at the bottom 590 + 50 the height.
    const Case cases[] = {
        {"plain, rounded", 10.5, 20.4, 1, false, false, {11, 20}, {111, 70}},
        {"scaled about the origin", 10, 20, 2, false, false, {-40, -5}, {160, 95}},
        {"mirrored in its box", 10, 20, 1, true, false, {110, 20}, {10, 70}},
        {"mirrored and scaled", 10, 20, 2, true, false, {110, 20}, {-90, 120}},
        {"clamped at the left", -20, 20, 1, false, true, {0, 20}, {100, 70}},
        {"clamped at the right", 1100, 20, 1, false, true, {1036, 20}, {plat::CanvasSize::width, 70}},
        {"clamped at the bottom", 10, 620, 1, false, true, {10, 590}, {110, 640}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        auto s = scene.sprite(100, 50, c.x, c.y);
        s->scale = zokr::ZoPoint(c.scale, c.scale);
        if (c.mirrored)
            s->facing = ZoSprite::LEFT;
        s->setFitInScreen(c.fitInScreen);
        const auto& draws = scene.drawFrame();
        ASSERT_EQ(draws.size(), 1u);
        expectCorner(draws[0], 0, 0, c.topLeft.x, c.topLeft.y);
        expectCorner(draws[0], 100, 50, c.bottomRight.x, c.bottomRight.y);
    }
}

TEST(ZoSprite, DrawRotatesAboutThePivotAndAppliesCameraAndPose)
{
    Scene scene;
    auto s = scene.sprite(100, 50, 200, 100);
    // The top left corner lies (-50, -25) from the centre. A clockwise quarter turn with y down
    // maps (x, y) to (-y, x), so it goes to (25, -50), which is (275, 75).
    s->angle = 90;
    auto draws = scene.drawFrame();
    ASSERT_EQ(draws.size(), 1u);
    // A quarter turn clockwise about the centre (250, 125).
    expectCorner(draws[0], 0, 0, 275, 75);
    expectCorner(draws[0], 100, 50, 225, 175);

    s->angle = 0;
    Zo::camera()->x = 50;
    Zo::camera()->update();
    // The camera takes 50 off and the pose adds 7: 200 - 50 + 7 = 157. With scroll 0 the camera
    // drops out and the pose stays, giving 207.
    s->pose.offsetX = 7;
    draws = scene.drawFrame();
    expectCorner(draws[0], 0, 0, 157, 100);
    s->scroll = zokr::ZoPoint(0, 0);
    draws = scene.drawFrame();
    expectCorner(draws[0], 0, 0, 207, 100);
}

TEST(ZoSprite, ColourConstantAndBlendFollowTheModel)
{
    Scene scene;
    auto s = scene.sprite(10, 10);
    s->setColor(1, 0.5, 0.25, 0.5);
    auto group = std::make_shared<zokr::ZoGroup>();
    s->parentEntityAlpha = 0.5;
    auto draws = scene.drawFrame();
    ASSERT_EQ(draws.size(), 1u);
    // Premultiplied under the default blend.
    const auto& col = draws[0].uniforms[2];
    // Own and parent alpha multiply, 0.5 x 0.5 = 0.25, and each colour is then scaled by that:
    // green 0.5 gives 0.125. `col` refers into `draws`, so it is read before `draws` is assigned
    // again.
    EXPECT_FLOAT_EQ(col[3], 0.25f);
    EXPECT_FLOAT_EQ(col[0], 0.25f);
    EXPECT_FLOAT_EQ(col[1], 0.125f);
    EXPECT_EQ(draws[0].source, plat::BlendFactor::One);
    EXPECT_EQ(draws[0].destination, plat::BlendFactor::OneMinusSourceAlpha);
    // Unscaled on a whole pixel, its texels lie on the pixels.
    EXPECT_EQ(draws[0].filter, plat::TextureFilter::Nearest);

    s->blend = &zokr::ZoBlendMode::ADD;
    draws = scene.drawFrame();
    // Under ADD the colour goes in as it is, so red stays at 1 despite the alpha of 0.25.
    EXPECT_FLOAT_EQ(draws[0].uniforms[2][0], 1.0f);
    EXPECT_EQ(draws[0].destination, plat::BlendFactor::One);
    // No blend at all is a case of its own and differs from the default: the source factor is now
    // the source alpha.
    s->blend = nullptr;
    draws = scene.drawFrame();
    EXPECT_EQ(draws[0].source, plat::BlendFactor::SourceAlpha);
}

TEST(ZoSprite, LayersCullingHideAndZeroScaleDrawNothing)
{
    Scene scene;
    auto back = scene.sprite(10, 10, 0, 0);
    back->drawingLayer = Zo::DRAWINGLAYER_BACK;
    auto fore = scene.sprite(10, 10, 20, 0);
    std::vector<int32_t> layers;
    struct LayerSpy : zokr::ZoEntity {
        std::vector<int32_t>* layers;
        plat::RecordingGpuContext* gpu;
        // Notes how many draws the frame has made so far. As the spy is added last, it runs after
        // the sprites in each pass: 1 after the back layer, 2 after the front.
        void draw() override { layers->push_back(int32_t(gpu->draws().size())); }
    };
    auto spy = std::make_shared<LayerSpy>();
    // Both pointers have no initial value and must be set before the first frame is drawn.
    spy->layers = &layers;
    spy->gpu = &scene.rig.gpu;
    scene.state->add(spy);
    scene.drawFrame();
    // One sprite was drawn in each pass.
    EXPECT_EQ(layers, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(scene.rig.gpu.draws().size(), 2u);

    Zo::dt = 1.0 / 60;
    // From here each change builds on the one before. The canvas is 1136 wide, so at 1200 the
    // front sprite is outside and only the back one is drawn.
    fore->x = 1200;
    fore->update();
    EXPECT_EQ(scene.drawFrame().size(), 1u);
    // Ten pixels wide, the sprite ends at -0.5, just off the left edge.
    fore->x = -10.5;
    fore->update();
    EXPECT_EQ(scene.drawFrame().size(), 1u);
    // The sprite is drawn again although it has not moved, so culling depends on this flag.
    fore->zooms = false;
    EXPECT_EQ(scene.drawFrame().size(), 2u);
    back->scale.x = 0;
    EXPECT_EQ(scene.drawFrame().size(), 1u);
    fore->pose.hide = true;
    EXPECT_EQ(scene.drawFrame().size(), 0u);
}

TEST(ZoSprite, ShortcutEffectsReplaceTheirOwnKind)
{
    Scene scene;
    auto s = scene.sprite(10, 10);
    std::vector<std::string> calls;
    s->fadeOut(500, 0, [&] { calls.push_back("out"); });
    Zo::dt = 0.1;
    s->update();
    // 0.1 s of the 0.5 s fade has passed, a fifth of the way from 1 to 0.
    EXPECT_NEAR(s->alpha(), 0.8, 1e-9);
    // The new fade replaces the unfinished one, whose callback runs at that moment. It starts from
    // the alpha reached: a fifth of the way from 0.8 to 1 is 0.84.
    s->fadeIn(500, 1, [&] { calls.push_back("in"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"out"}));
    s->update();
    EXPECT_NEAR(s->alpha(), 0.84, 1e-9);
    for (int i = 0; i < 10; ++i)
        s->update();
    EXPECT_EQ(calls, (std::vector<std::string>{"out", "in"}));
    EXPECT_EQ(s->alpha(), 1);
    EXPECT_TRUE(s->effects().empty());

    s->grow(100, 3, 1);
    for (int i = 0; i < 3; ++i)
        s->update();
    EXPECT_EQ(s->scale.x, 3);
    s->startFlicker(0, [&] { calls.push_back("flicker"); });
    s->update();
    EXPECT_EQ(s->alpha(), 0);
    // Stopping makes the sprite visible again, whichever phase the flicker was in, and by then its
    // callback has run.
    s->stopFlicker();
    EXPECT_EQ(s->alpha(), 1);
    EXPECT_EQ(calls.back(), "flicker");
    s->flash(100, 0xFFFF0000);
    EXPECT_EQ(s->colorComponent.green, 0);
    // Clearing the effects does not undo the tint a flash has already set.
    s->clearEffects(true);
    EXPECT_EQ(s->colorComponent.green, 0);
}

TEST(ZoPauseState, CurtainFadesInOverTheCanvas)
{
    ZoRig rig;
    auto pause = std::make_shared<zokr::ZoPauseState>();
    rig.start(pause);
    ASSERT_EQ(pause->length(), 1u);
    auto curtain = std::dynamic_pointer_cast<ZoSprite>(pause->members()[0]);
    ASSERT_TRUE(curtain);
    EXPECT_EQ(curtain->width, plat::CanvasSize::width);
    EXPECT_EQ(curtain->alpha(), 0);
    EXPECT_EQ(curtain->getKeptBitmapData()->getPixel32(0, 0), zokr::ZoPauseState::CURTAIN);
    // The first frame only sets the starting time. The four after it make 400 ms, which brings
    // alpha to 0.8, and at 1600 the fade is past its end and stays at 1.
    rig.frameAt(1000);
    for (uint32_t t = 1100; t <= 1400; t += 100)
        rig.frameAt(t);
    EXPECT_NEAR(curtain->alpha(), 0.8, 1e-9);
    rig.frameAt(1600);
    EXPECT_EQ(curtain->alpha(), 1);
}
