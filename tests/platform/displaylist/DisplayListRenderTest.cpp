/*
 * Draws small scenes with a DisplayList into an offscreen GPU buffer, reads the pixels back and
 * checks chosen points, with a tolerance where rounding or sampling can differ. The fixture's
 * frames start from opaque black, so a pixel that nothing touched reads 0, 0, 0, 255. The last
 * tests draw one scene along two paths, switched by static flags, and compare whole frames; those
 * flags outlive a test, so they are put back to true.
 */
#include "platform/bitmap/Bitmap.h"
#include "platform/displaylist/ColorMatrix.h"
#include "platform/displaylist/DisplayImage.h"
#include "platform/displaylist/DisplayList.h"
#include "platform/displaylist/DisplayQuad.h"
#include "platform/displaylist/DisplayRenderer.h"
#include "platform/displaylist/DisplayShape.h"
#include "support/OffscreenGpu.h"

#include <gtest/gtest.h>

using namespace plat;
using strelltest::near;
using strelltest::offscreenGpu;
using strelltest::pixelAt;
using strelltest::Rgba;

namespace {

constexpr int SIZE = 64;

struct DisplayListRender : ::testing::Test {
    GpuContext& gpu = offscreenGpu(SIZE, SIZE);
    // list is built from gpu and so must stay declared after it; members initialise in this order.
    DisplayList list{gpu, SIZE, SIZE};
    std::vector<uint8_t> pixels;

    // Runs one whole frame and keeps its pixels for at(). A change to the tree shows only after
    // another call, and a copy is needed to compare two frames.
    void frame()
    {
        gpu.clear(0, 0, 0, 1);
        list.render();
        pixels = gpu.readBackBuffer();
    }
    Rgba at(int x, int y) const { return pixelAt(pixels, SIZE, x, y); }
    // The quad goes on top of what the stage holds, so the order of the add calls is the stacking
    // order. It is returned so that a test can change it once it is on the stage.
    std::shared_ptr<DisplayQuad> add(float x, float y, float w, float h, uint32_t argb)
    {
        auto q = std::make_shared<DisplayQuad>(w, h, argb);
        q->setPosition(x, y);
        list.stage()->addChild(q);
        return q;
    }
};

} // namespace

TEST_F(DisplayListRender, LaterChildrenDrawOnTopAndSetChildIndexRestacks)
{
    // Red covers 10..30 and green 20..40 on both axes, so (25, 25) lies in both and shows which is
    // on top.
    auto red = add(10, 10, 20, 20, 0xFFFF0000);
    auto green = add(20, 20, 20, 20, 0xFF00FF00);
    frame();
    EXPECT_TRUE(near(at(15, 15), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(25, 25), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(35, 35), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(5, 5), {0, 0, 0, 255}));
    list.stage()->setChildIndex(green, 0);
    frame();
    EXPECT_TRUE(near(at(25, 25), {255, 0, 0, 255}));
}

TEST_F(DisplayListRender, AlphaTintBlendAndTransformsCombineDownTheTree)
{
    auto group = std::make_shared<DisplayContainer>();
    list.stage()->addChild(group);
    // White tinted red at the group's half alpha over black: 255 x 0.5 gives red 128.
    group->setAlpha(0.5f);
    auto half = std::make_shared<DisplayQuad>(8, 8, 0xFFFFFFFF);
    group->addChild(half);
    half->setTint(0xFF0000);

    add(30, 0, 10, 10, 0xFF0000FF);
    // Same place as the blue quad: adding green to blue gives cyan, where normal blending would
    // leave green alone.
    auto added = add(30, 0, 10, 10, 0xFF00FF00);
    added->setBlendMode(DisplayBlendMode::Add);

    // A 20 x 4 bar turned a quarter clockwise about its own centre stands 4 wide and 20 high.
    auto bar = add(50, 40, 20, 4, 0xFFFFFFFF);
    // The pivot lands on the position (50, 40), so the turned bar covers x 48..52 and y 30..50.
    // The points at x 44 and 56 would be white if the bar had not turned.
    bar->setPivot(10, 2);
    bar->setRotation(3.14159265f / 2);
    frame();
    EXPECT_TRUE(near(at(4, 4), {128, 0, 0, 255}, 3));
    EXPECT_TRUE(near(at(35, 5), {0, 255, 255, 255}));
    EXPECT_TRUE(near(at(50, 32), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(50, 48), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(44, 40), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(56, 40), {0, 0, 0, 255}));
}

TEST_F(DisplayListRender, ImagesShowTheirRegionAndTheViewportCarriesTheZoom)
{
    Bitmap picture(8, 4, 0xFFFF0000);
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x)
            picture.setPixel32(x, y, 0xFF0000FF);
    auto texture = std::make_shared<DisplayTexture>(picture);
    auto whole = std::make_shared<DisplayImage>(texture);
    // The region starts at x 4 and is 4 wide, the blue half alone. Placed at y 8 it covers x 0..4,
    // so (5, 9) must stay black.
    auto blueHalf = std::make_shared<DisplayImage>(texture, TextureRegion{4, 0, 4, 4});
    blueHalf->setPosition(0, 8);
    list.stage()->addChild(whole);
    list.stage()->addChild(blueHalf);
    // Canvas of 32 x 32 in the 64 x 64 back buffer: everything twice as large.
    DisplayList zoomed(gpu, 32, 32);
    zoomed.stage()->addChild(std::make_shared<DisplayImage>(texture));
    // Position and size both double: 8 x 4 at (8, 20) fills x 16..32 and y 40..48, red up to 24
    // and blue from there.
    zoomed.stage()->childAt(0)->setPosition(8, 20);

    frame();
    EXPECT_TRUE(near(at(1, 1), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(6, 1), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(1, 9), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(5, 9), {0, 0, 0, 255}));

    gpu.clear(0, 0, 0, 1);
    zoomed.render();
    pixels = gpu.readBackBuffer();
    EXPECT_TRUE(near(at(17, 41), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(30, 46), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(33, 41), {0, 0, 0, 255}));
}

TEST_F(DisplayListRender, BlurSpreadsAPictureByItsRadius)
{
    auto dot = add(24, 24, 16, 16, 0xFFFFFFFF);
    // The square spans 24..40. Its centre, 8 pixels from each side, stays full; x 25 and 22 lie on
    // either side of the edge and fall off outwards; x 12 is out of reach.
    dot->setFilter(BlurFilter{8, 8, 1});
    frame();
    const Rgba centre = at(32, 32), edgeIn = at(25, 32), edgeOut = at(22, 32), far = at(12, 32);
    EXPECT_TRUE(near(centre, {255, 255, 255, 255}, 3));
    EXPECT_GT(edgeOut.r, 20);
    EXPECT_LT(edgeOut.r, 200);
    EXPECT_GT(edgeIn.r, edgeOut.r);
    EXPECT_LT(edgeIn.r, 250);
    EXPECT_TRUE(near(far, {0, 0, 0, 255}));
    // Without the filter the edge is hard again.
    dot->setFilter(std::nullopt);
    frame();
    EXPECT_TRUE(near(at(22, 32), {0, 0, 0, 255}));
}

TEST_F(DisplayListRender, ColorMatrixAndGlowFiltersChangeThePixelsAsTheySay)
{
    auto red = add(4, 4, 16, 16, 0xFFFF0000);
    // Four rows, one per output channel, of four factors and an offset. The second row makes green
    // from the input's red and the first drops red, so pure red turns pure green.
    red->setFilter(ColorMatrix({0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}).filter());
    auto grey = add(24, 4, 16, 16, 0xFFFF0000);
    grey->setFilter(ColorMatrix().adjustSaturation(-1).filter());
    auto glowing = add(30, 34, 12, 12, 0xFFFFFFFF);
    // The square starts at x 30, so (28, 40) is two pixels into the halo and (55, 40), 13 past the
    // right edge, is beyond it.
    glowing->setFilter(GlowFilter{0x0000FF, 1, 6, 6, 4, 1});
    // A filtered object keeps its alpha, applied when it is composited.
    auto faded = add(4, 40, 16, 16, 0xFF0000FF);
    faded->setAlpha(0.5f);
    faded->setFilter(ColorMatrixFilter{});
    frame();
    EXPECT_TRUE(near(at(12, 12), {0, 255, 0, 255}));
    const Rgba g = at(32, 12);
    EXPECT_NEAR(g.r, 54, 3);
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    EXPECT_TRUE(near(at(36, 40), {255, 255, 255, 255}));
    const Rgba halo = at(28, 40);
    EXPECT_LT(halo.r, 5);
    EXPECT_GT(halo.b, 100);
    EXPECT_TRUE(near(at(55, 40), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(12, 48), {0, 0, 128, 255}, 3));

    // Knocked out, only the halo is left; inner, the glow lies inside the edge.
    list.stage()->removeChild(red);
    list.stage()->removeChild(grey);
    auto knocked = add(4, 4, 16, 16, 0xFFFFFFFF);
    // The last two flags are inner and knockout. Here the square itself vanishes and (2, 12), two
    // pixels left of it, keeps the green.
    knocked->setFilter(GlowFilter{0x00FF00, 1, 6, 6, 4, 1, false, true});
    auto inner = add(34, 4, 24, 24, 0xFFFFFFFF);
    // The square spans x 34..58: one pixel in, red covers the white; at 46, 12 pixels from the
    // edge, an 8-wide glow no longer reaches.
    inner->setFilter(GlowFilter{0xFF0000, 1, 8, 8, 4, 1, true, false});
    frame();
    EXPECT_TRUE(near(at(12, 12), {0, 0, 0, 255}));
    EXPECT_GT(at(2, 12).g, 100);
    const Rgba rim = at(35, 16), middle = at(46, 16);
    EXPECT_GT(rim.r, 200);
    EXPECT_LT(rim.g, 200);
    EXPECT_TRUE(near(middle, {255, 255, 255, 255}, 3));
}

TEST_F(DisplayListRender, NestedFiltersAndShapes)
{
    auto outer = std::make_shared<DisplayContainer>();
    // The child's blur runs first and the container's tint is applied to its result, so the
    // square's centre ends up green.
    outer->setFilter(ColorMatrix().tint(0x00FF00, 1).filter());
    list.stage()->addChild(outer);
    auto inner = std::make_shared<DisplayQuad>(16, 16, 0xFFFFFFFF);
    inner->setPosition(8, 8);
    inner->setFilter(BlurFilter{2, 2});
    outer->addChild(inner);

    auto shape = std::make_shared<DisplayShape>();
    shape->lineStyle(4, 0xFF0000);
    shape->moveTo(32, 50);
    // The curve passes its control point (46, 30) at a distance: halfway it is at y 0.25 x 50 +
    // 0.5 x 30 + 0.25 x 50 = 40, which is where the line is checked. (46, 46) lies below the
    // 4-wide line and shows that the curve is not filled.
    shape->curveTo(46, 30, 60, 50);
    // Turns the line off, so the rounded rectangle gets no red outline; its cut corner leaves (40,
    // 4) black.
    shape->lineStyle(0, 0);
    shape->beginFill(0x0000FF);
    shape->drawRoundRect(40, 4, 16, 16, 6);
    shape->endFill();
    shape->setBlendMode(DisplayBlendMode::Add);
    list.stage()->addChild(shape);
    frame();
    EXPECT_TRUE(near(at(16, 16), {0, 255, 0, 255}, 3));
    EXPECT_TRUE(near(at(32, 50), {255, 0, 0, 255}, 3));
    EXPECT_TRUE(near(at(46, 40), {255, 0, 0, 255}, 3));
    EXPECT_TRUE(near(at(46, 46), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(48, 12), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(40, 4), {0, 0, 0, 255}));
}

TEST_F(DisplayListRender, HiddenDisposedAndTransparentObjectsDrawNothing)
{
    auto texture = std::make_shared<DisplayTexture>(Bitmap(4, 4, 0xFFFFFFFF));
    auto image = std::make_shared<DisplayImage>(texture);
    list.stage()->addChild(image);
    add(10, 0, 4, 4, 0xFFFFFFFF)->setVisible(false);
    add(20, 0, 4, 4, 0xFFFFFFFF)->setAlpha(0);
    auto parent = std::make_shared<DisplayContainer>();
    parent->setVisible(false);
    // This quad sits at the same spot as the image, so only after the image's texture is disposed
    // does (1, 1) tell whether the hidden parent kept it from drawing.
    parent->addChild(std::make_shared<DisplayQuad>(4, 4, 0xFFFFFFFF));
    list.stage()->addChild(parent);
    frame();
    EXPECT_TRUE(near(at(1, 1), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(11, 1), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(21, 1), {0, 0, 0, 255}));
    // The image still holds the texture; drawing with a disposed one must show nothing.
    texture->dispose();
    frame();
    EXPECT_TRUE(near(at(1, 1), {0, 0, 0, 255}));
}

TEST_F(DisplayListRender, LeavesTheBackBufferTargetAndBlendForTheNextEngineDraw)
{
    add(0, 0, 32, 32, 0xFFFF0000)->setFilter(BlurFilter{4, 4});
    gpu.clear(0, 0, 0, 1);
    list.render();
    // A draw of another program after the list, as the engine's fore layer would make it, must land in
    // the back buffer with the default blend.
    const char* vertex = "attribute vec2 position; void main() { gl_Position = vec4(position, 0.0, 1.0); }";
    const char* fragment = "precision mediump float; void main() { gl_FragColor = vec4(0.0, 0.5, 0.0, 0.5); }";
    GpuProgram program = gpu.createProgram(vertex, fragment);
    // The right half of the back buffer in clip space.
    const float corners[] = {0, -1, 1, -1, 0, 1, 1, 1};
    const uint16_t quad[] = {0, 1, 2, 1, 2, 3};
    GpuBuffer vertices = gpu.createVertexBuffer(corners);
    GpuBuffer indices = gpu.createIndexBuffer(quad);
    gpu.useProgram(program);
    const VertexAttribute layout[] = {{gpu.attributeLocation(program, "position"), 2, 0}};
    gpu.setVertexLayout(vertices, 2, layout);
    gpu.drawTriangles(indices, 0, 2, IndexWidth::Bits16);
    pixels = gpu.readBackBuffer();
    gpu.deleteProgram(program);
    gpu.deleteBuffer(vertices);
    gpu.deleteBuffer(indices);
    EXPECT_TRUE(near(at(16, 16), {255, 0, 0, 255}, 3));
    // The source is already multiplied by its alpha, so green 0.5 is added whole: 128, and alpha
    // becomes 0.5 + 0.5 x 1 = 1.
    EXPECT_TRUE(near(at(48, 48), {0, 128, 0, 255}, 3));
    // Half-transparent green over the blurred red edge: premultiplied "over".
    const Rgba mixed = at(40, 16);
    EXPECT_TRUE(near(at(60, 60), {0, 128, 0, 255}, 3));
    EXPECT_GE(mixed.g, 126);
}

TEST_F(DisplayListRender, SameFrameAfterALostContext)
{
    auto texture = std::make_shared<DisplayTexture>(Bitmap(8, 8, 0xFF00FFFF));
    list.stage()->addChild(std::make_shared<DisplayImage>(texture));
    add(20, 20, 10, 10, 0xFFFF00FF)->setFilter(BlurFilter{3, 3});
    frame();
    const std::vector<uint8_t> before = pixels;
    // The loss takes the GPU's textures, buffers and programs; the next frame must rebuild what it
    // needs, the picture included, and match to the byte.
    gpu.simulateContextLoss();
    frame();
    EXPECT_EQ(pixels, before);
}

TEST_F(DisplayListRender, SmallPicturesShareAPageAndDrawAsFromTexturesOfTheirOwn)
{
    // Two pictures of odd sizes with hard edges, shown whole and in part, scaled, turned and
    // faded, one after the other: linear sampling at every edge reads what it read before.
    Bitmap first(7, 5, 0xFFFF0000);
    first.fillRect({3, 0, 4, 5}, 0x8000FF00);
    first.setPixel32(0, 4, 0xFF0000FF);
    Bitmap second(5, 9, 0xFFFFFF00);
    second.fillRect({0, 6, 5, 3}, 0x00000000);
    // The flag is set before the textures are made, and both are made anew for each run, so no
    // texture carries over from the other path.
    auto draw = [&](bool shared) {
        DisplayTexture::shared = shared;
        auto a = std::make_shared<DisplayTexture>(first);
        auto b = std::make_shared<DisplayTexture>(second);
        while (list.stage()->numChildren() > 0)
            list.stage()->removeChild(list.stage()->childAt(0));
        const float places[][2] = {{2, 2}, {30, 4}, {8, 36}, {40, 34}};
        for (int i = 0; i < 4; ++i) {
            // Alternating the two pictures makes neighbours differ: with own textures each of the
            // four images is a separate draw, on a shared page all four go out as one, even with
            // the last one faded.
            auto image = i % 2 == 0 ? std::make_shared<DisplayImage>(a)
                                    : std::make_shared<DisplayImage>(b, TextureRegion{1, 2, 4, 6});
            image->setPosition(places[i][0], places[i][1]);
            image->setScale(3.3f, 2.7f);
            image->setRotation(0.4f * float(i));
            image->setAlpha(i == 3 ? 0.6f : 1.f);
            list.stage()->addChild(image);
        }
        frame();
        EXPECT_EQ(a->onPage(), shared);
        return std::make_pair(pixels, list.lastDrawCalls());
    };
    const auto [own, ownDraws] = draw(false);
    const auto [paged, pagedDraws] = draw(true);
    DisplayTexture::shared = true;
    EXPECT_EQ(ownDraws, 4u);
    EXPECT_EQ(pagedDraws, 1u);
    ASSERT_EQ(own.size(), paged.size());
    int worst = 0;
    for (size_t i = 0; i < own.size(); ++i)
        worst = std::max(worst, std::abs(int(own[i]) - int(paged[i])));
    EXPECT_LE(worst, 1);
}

TEST_F(DisplayListRender, AColourMatrixOverOnePictureDrawsItInPlaceWithTheOffScreenPixels)
{
    // The hit flash's kind of matrix (offsets, clamped channels) over pictures with soft edges,
    // each under what a subtree can add on the way down: a screen blend and alpha over it, a
    // parent's alpha and an added blend inside, a turn, a scale.
    Bitmap picture(9, 7, 0xFF3080F0);
    picture.fillRect({0, 0, 9, 2}, 0x60FF8000);
    picture.setPixel32(4, 4, 0x00000000);
    const ColorMatrixFilter flash = ColorMatrix().adjustSaturation(-0.4).adjustBrightness(0.34).tint(0xFF0000, 0.7).filter();
    auto texture = std::make_shared<DisplayTexture>(picture);
    auto lone = std::make_shared<DisplayImage>(texture);
    lone->setPosition(3, 3);
    lone->setScale(3, 2.5f);
    lone->setFilter(flash);
    lone->setBlendMode(DisplayBlendMode::Screen);
    lone->setAlpha(0.7f);
    auto nest = std::make_shared<DisplayContainer>();
    nest->setPosition(30, 30);
    nest->setRotation(0.5f);
    nest->setFilter(ColorMatrix().adjustHue(0.3).filter());
    auto inner = std::make_shared<DisplayContainer>();
    inner->setAlpha(0.6f);
    // The added blend and inner's alpha lie below the filtered nest, so drawing in place has to
    // combine them with the matrix instead of finding them already settled in an off-screen
    // picture.
    auto part = std::make_shared<DisplayImage>(texture, TextureRegion{1, 1, 7, 5});
    part->setScale(2.2f, 2.2f);
    part->setBlendMode(DisplayBlendMode::Add);
    inner->addChild(part);
    nest->addChild(inner);
    add(0, 20, 64, 10, 0xFF806040);
    list.stage()->addChild(lone);
    list.stage()->addChild(nest);

    // The off-screen path gives the reference; the flag is then left on for the tests that follow.
    DisplayRenderer::matrixInPlace = false;
    frame();
    const std::vector<uint8_t> offscreen = pixels;
    DisplayRenderer::matrixInPlace = true;
    frame();
    int worst = 0;
    for (size_t i = 0; i < pixels.size(); ++i)
        worst = std::max(worst, std::abs(int(pixels[i]) - int(offscreen[i])));
    EXPECT_LE(worst, 2);
    // Guards against two equal but unfiltered frames: (10, 8) falls in the third row of the
    // picture, whose plain colour is 48, 128, 240.
    EXPECT_FALSE(near(at(10, 8), {48, 128, 240, 255}, 20));
}

TEST(DisplayListSharedTargets, FilteredSubtreesInTheSharedPairDrawAsWithTargetsOfTheirOwn)
{
    // Glows and blurs side by side and over one another, between plain pictures, at twice the
    // canvas size: of different spreads, one blurred along one axis only, one run three times,
    // inner, knocked out, over a subtree of several parts and a picture; a glow inside a
    // colour-matrixed container (which keeps targets of its own), one cut at the canvas edge and
    // a matrix over several parts. Drawn twice, moved in between, so that what the pair held
    // before must not show.
    constexpr int W = 192, H = 128;
    GpuContext& gpu = offscreenGpu(W, H);
    DisplayList list{gpu, W / 2, H / 2};
    // The 96 x 64 canvas fills 192 x 128 pixels, so scene units count double.
    list.setViewport(0, 0, W, H);
    auto quad = [&](DisplayContainer& parent, float x, float y, float w, float h, uint32_t argb) {
        auto q = std::make_shared<DisplayQuad>(w, h, argb);
        q->setPosition(x, y);
        parent.addChild(q);
        return q;
    };
    DisplayContainer& stage = *list.stage();
    quad(stage, 0, 0, 96, 20, 0xFF204060);
    quad(stage, 4, 4, 10, 12, 0xFFFFFFFF)->setFilter(GlowFilter{0x00CCFF, 1, 6, 6, 1.8, 1});
    quad(stage, 12, 8, 10, 10, 0xFFFF8000)->setFilter(GlowFilter{0xAA0077, 0.9, 10, 3, 2, 1});
    quad(stage, 26, 4, 8, 8, 0xFF00FF00)->setFilter(BlurFilter{5, 0.5, 1});
    quad(stage, 38, 4, 8, 8, 0xFFFFFF00)->setFilter(BlurFilter{3, 3, 3});
    quad(stage, 50, 4, 10, 10, 0xFFFFFFFF)->setFilter(GlowFilter{0xFF0000, 1, 4, 4, 4, 1, true, false});
    quad(stage, 64, 4, 10, 10, 0xFFFFFFFF)->setFilter(GlowFilter{0x00FF00, 1, 4, 4, 4, 2, false, true});
    auto robo = std::make_shared<DisplayContainer>();
    robo->setPosition(8, 30);
    quad(*robo, 0, 0, 12, 8, 0xFF4080C0);
    quad(*robo, 4, 6, 6, 14, 0xC0C04080)->setRotation(0.3f);
    Bitmap picture(6, 5, 0xFF30F080);
    picture.fillRect({0, 0, 6, 2}, 0x80FF0000);
    auto image = std::make_shared<DisplayImage>(std::make_shared<DisplayTexture>(picture));
    image->setPosition(2, 10);
    robo->addChild(image);
    robo->setFilter(GlowFilter{0x00DDFF, 0.6, 9, 9, 2.5, 1});
    stage.addChild(robo);
    quad(stage, 14, 36, 20, 6, 0xA0FFFFFF);
    auto tinted = std::make_shared<DisplayContainer>();
    tinted->setPosition(40, 30);
    tinted->setFilter(ColorMatrix().tint(0xFF0000, 0.5).filter());
    // A filter inside a filtered container: the glow is finished first and then tinted with the
    // rest of the group.
    quad(*tinted, 0, 0, 10, 10, 0xFF8080FF)->setFilter(GlowFilter{0xFFFF00, 1, 5, 5, 3, 1});
    quad(*tinted, 6, 6, 10, 10, 0xFF80FF80);
    stage.addChild(tinted);
    auto parts = std::make_shared<DisplayContainer>();
    parts->setPosition(60, 32);
    quad(*parts, 0, 0, 8, 8, 0xFFFF4040);
    quad(*parts, 4, 4, 8, 8, 0x8040FF40);
    parts->setFilter(ColorMatrix().adjustSaturation(-1).filter());
    parts->setAlpha(0.8f);
    stage.addChild(parts);
    // x 88..100 passes the canvas width of 96, so the square and its glow are cut on the right.
    auto edge = quad(stage, 88, 50, 12, 12, 0xFFFFFFFF);
    edge->setFilter(GlowFilter{0x0000FF, 1, 8, 8, 3, 1});

    auto draw = [&](bool shared, uint32_t* draws = nullptr) {
        DisplayRenderer::sharedTargets = shared;
        gpu.clear(0, 0, 0, 1);
        list.render();
        // Put back at once, so the flag is false only during this render.
        DisplayRenderer::sharedTargets = true;
        if (draws)
            *draws = list.lastDrawCalls();
        return gpu.readBackBuffer();
    };
    auto worst = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int most = 0;
        for (size_t i = 0; i < a.size(); ++i)
            most = std::max(most, std::abs(int(a[i]) - int(b[i])));
        return most;
    };
    uint32_t ownDraws = 0, sharedDraws = 0;
    const std::vector<uint8_t> own = draw(false, &ownDraws);
    const std::vector<uint8_t> shared = draw(true, &sharedDraws);
    EXPECT_LE(worst(own, shared), 1);
    // The blur passes of the pictures in the pair are a draw per step for all of them.
    EXPECT_LT(sharedDraws + 8, ownDraws);
    EXPECT_GT(pixelAt(shared, W, 2 * 4 - 3, 2 * 10).b, 60);

    robo->setPosition(30, 40);
    stage.removeChild(tinted);
    // Now cut on the left, at x -4..8, and at the bottom, y 56..68 against a height of 64.
    edge->setPosition(-4, 56);
    // Shared goes first here, while the pair still holds the earlier scene; leftovers would show
    // against the frame drawn with own targets.
    const std::vector<uint8_t> movedShared = draw(true);
    const std::vector<uint8_t> movedOwn = draw(false);
    EXPECT_LE(worst(movedOwn, movedShared), 1);
    // Proves that the move changed the picture; without it, a second frame equal to the first
    // would pass as well.
    EXPECT_GT(worst(own, movedShared), 100);
}
