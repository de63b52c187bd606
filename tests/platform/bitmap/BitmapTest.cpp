/*
 * Checks the software bitmap pixel by pixel: fills, copies, drawing through a matrix, colour
 * transforms, blend modes and flips. Colours are written as 0xAARRGGBB with straight alpha, not
 * premultiplied. Most tests draw a tiny source onto a small canvas and compare single pixels with
 * values worked out by hand, so a change in rounding or in the choice of sample shows up as an
 * exact mismatch.
 */
#include "platform/bitmap/Bitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using plat::BlendMode;
using plat::Bitmap;
using plat::ColorTransform;
using plat::DrawOptions;
using plat::Matrix2D;
using plat::PixelRect;

namespace {

// A 2 × 2 source: red, green / blue, half-transparent white.
Bitmap quad()
{
    // Each pixel differs from the others, so a result also tells which source pixel it came from.
    Bitmap b(2, 2);
    b.setPixel32(0, 0, 0xFFFF0000);
    b.setPixel32(1, 0, 0xFF00FF00);
    b.setPixel32(0, 1, 0xFF0000FF);
    b.setPixel32(1, 1, 0x80FFFFFF);
    return b;
}

} // namespace

TEST(Bitmap, FillRectIsClippedToTheBitmap)
{
    Bitmap b(4, 3, 0xFF000000);
    // The rectangle reaches far past the 4 × 3 bitmap, so only columns 2 to 3 and rows 1 to 2 are
    // filled.
    b.fillRect({2, 1, 10, 10}, 0x80112233);
    EXPECT_EQ(b.getPixel32(1, 1), 0xFF000000u);
    EXPECT_EQ(b.getPixel32(2, 1), 0x80112233u);
    EXPECT_EQ(b.getPixel32(3, 2), 0x80112233u);
    // From −5 with a size of 6 the rectangle ends before 1, which leaves the single pixel (0, 0).
    // Clipping must shorten the size along with moving the origin.
    b.fillRect({-5, -5, 6, 6}, 0xFFFFFFFF);
    EXPECT_EQ(b.getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(b.getPixel32(1, 0), 0xFF000000u);
}

TEST(Bitmap, CopyPixelsReplacesOrMergesByAlpha)
{
    const Bitmap src = quad();
    Bitmap replaced(3, 3, 0xFF000000);
    replaced.copyPixels(src, src.rect(), 1, 1);
    EXPECT_EQ(replaced.getPixel32(1, 1), 0xFFFF0000u);
    EXPECT_EQ(replaced.getPixel32(2, 2), 0x80FFFFFFu) << "without merging the alpha is copied too";
    EXPECT_EQ(replaced.getPixel32(0, 0), 0xFF000000u);

    Bitmap merged(3, 3, 0xFF000000);
    // Source alpha 0x80 is 128 of 255, so white over black gives 255 × 128 / 255 = 128 = 0x80 per
    // channel, and the opaque canvas stays opaque.
    merged.copyPixels(src, src.rect(), 1, 1, true);
    EXPECT_EQ(merged.getPixel32(2, 2), 0xFF808080u) << "half white over black";

    // A source rectangle hanging off the source and a destination off the canvas are both clipped.
    Bitmap clipped(2, 2, 0);
    // Source column −1 does not exist, and cutting it off must move the target along: column 0
    // lands at −1 + 1 = 0 and column 1 at canvas column 1. Clipping the source alone would shift
    // the picture left by one.
    clipped.copyPixels(src, {-1, 0, 3, 1}, -1, 1);
    EXPECT_EQ(clipped.getPixel32(0, 1), 0xFFFF0000u);
    EXPECT_EQ(clipped.getPixel32(1, 1), 0xFF00FF00u);
    EXPECT_EQ(clipped.getPixel32(0, 0), 0u);

    // Copying a bitmap onto itself with overlap reads the original pixels.
    Bitmap self = quad();
    self.copyPixels(self, {0, 0, 2, 1}, 0, 1);
    EXPECT_EQ(self.getPixel32(0, 1), 0xFFFF0000u);
    EXPECT_EQ(self.getPixel32(1, 1), 0xFF00FF00u);
}

TEST(Bitmap, DrawMapsSourcePixelsThroughTheMatrix)
{
    const Bitmap src = quad();
    struct Case {
        const char* name;
        Matrix2D matrix;
        // canvas pixel → expected ARGB
        std::vector<std::tuple<int, int, uint32_t>> expect;
    };
    Matrix2D rotated = Matrix2D::rotation(std::numbers::pi / 2); // (x, y) → (−y, x)
    // The turn puts the source at x from −2 to 0, so it is moved right by 2 to be back on the
    // canvas. The centre of the red pixel goes from (0.5, 0.5) to (−0.5, 0.5) and then to (1.5,
    // 0.5), which is pixel (1, 0).
    rotated.translate(2, 0);
    const std::vector<Case> cases{
        {"translation", Matrix2D::translation(3, 1), {{3, 1, 0xFFFF0000}, {4, 1, 0xFF00FF00}, {3, 2, 0xFF0000FF}, {2, 1, 0}}},
        {"scale 2", Matrix2D::scaling(2, 2), {{0, 0, 0xFFFF0000}, {1, 1, 0xFFFF0000}, {2, 0, 0xFF00FF00}, {3, 1, 0xFF00FF00}, {1, 2, 0xFF0000FF}}},
        {"quarter turn", rotated, {{1, 0, 0xFFFF0000}, {1, 1, 0xFF00FF00}, {0, 0, 0xFF0000FF}}},
        {"mirror", Matrix2D(-1, 0, 0, 1, 2, 0), {{1, 0, 0xFFFF0000}, {0, 0, 0xFF00FF00}}},
        {"fraction of a pixel", Matrix2D::translation(0.4, 0.4), {{0, 0, 0xFFFF0000}, {1, 0, 0xFF00FF00}}},
    };
    for (const Case& c : cases) {
        Bitmap canvas(6, 4);
        // Without smoothing, a canvas pixel takes the source pixel under its centre. With a shift
        // of 0.4, centre 0.5 maps back to 0.1 and centre 1.5 to 1.1, so the picture does not move
        // at all.
        canvas.draw(src, c.matrix);
        for (auto [x, y, argb] : c.expect)
            EXPECT_EQ(canvas.getPixel32(x, y), argb) << c.name << " at " << x << "," << y;
    }
}

TEST(Bitmap, AWholePixelShiftDrawsAsTheSamplingOfAnyMatrixDoes)
{
    // Half-transparent and opaque pixels over a canvas that is not empty, shifted by whole pixels
    // (also off the canvas), against the same placement through a matrix that is not a shift.
    Bitmap src(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            src.setPixel32(x, y, uint32_t((x * 60 + y * 40) & 0xFF) << 24 | uint32_t(0x203040 + x * 0x101010 + y * 0x0A));
    // The last two shifts hang over the top left and the bottom right of the 8 × 5 canvas, so
    // clipping is compared as well.
    for (const auto& [tx, ty] : std::vector<std::pair<int, int>>{{0, 0}, {2, 1}, {-2, -1}, {6, 2}}) {
        DrawOptions tinted;
        tinted.color.redMultiplier = 0.5;
        for (const DrawOptions& options : {DrawOptions{}, tinted}) {
            Bitmap shifted(8, 5, 0x80336699);
            Bitmap sampled(8, 5, 0x80336699);
            shifted.draw(src, Matrix2D::translation(tx, ty), options);
            // The 1e-300 makes this matrix differ from a pure shift, yet it is far too small to
            // change a coordinate. Both draws must therefore agree in every pixel, with and
            // without the tint.
            sampled.draw(src, Matrix2D(1, 1e-300, 0, 1, tx, ty), options);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 8; ++x)
                    ASSERT_EQ(shifted.getPixel32(x, y), sampled.getPixel32(x, y)) << tx << "," << ty << " at " << x << "," << y;
        }
    }
}

TEST(Bitmap, DrawAppliesColourTransformClipAndSmoothing)
{
    Bitmap src(1, 1, 0xFF804020);
    Bitmap canvas(4, 4, 0xFF000000);
    DrawOptions tinted;
    tinted.color.redMultiplier = 0.5;
    tinted.color.blueOffset = 100;
    tinted.color.alphaMultiplier = 0.5;
    // The halved alpha then mixes the transformed colour with black: 0x40 becomes 0x20 and 0x84
    // becomes 0x42.
    canvas.draw(src, Matrix2D::translation(1, 1), tinted);
    // Red 0x80 × 0.5 = 0x40, green 0x40, blue 0x20 + 100 = 0x84, all at half opacity over black.
    EXPECT_EQ(canvas.getPixel32(1, 1), 0xFF202042u);

    Bitmap clipped(4, 4, 0);
    DrawOptions clip;
    // The clip is in canvas coordinates: columns 0 and 1 may be painted, column 2 and beyond stay
    // untouched.
    clip.clip = PixelRect{0, 0, 2, 4};
    clipped.draw(Bitmap(4, 4, 0xFFFFFFFF), {}, clip);
    EXPECT_EQ(clipped.getPixel32(1, 3), 0xFFFFFFFFu);
    EXPECT_EQ(clipped.getPixel32(2, 0), 0u);

    // Doubling a black-and-white pair with smoothing puts a grey between them.
    Bitmap pair(2, 1, 0xFF000000);
    pair.setPixel32(1, 0, 0xFFFFFFFF);
    Bitmap smooth(4, 1);
    DrawOptions smoothing;
    smoothing.smoothing = true;
    // Centre 1.5 maps back to 0.75, a quarter of the way from the black centre at 0.5 to the white
    // one at 1.5, which gives 0.25 × 255 ≈ 0x40. Centre 2.5 gives three quarters, 0xBF. The outer
    // pixels fall beyond the source centres and keep the pure edge colour.
    smooth.draw(pair, Matrix2D::scaling(2, 1), smoothing);
    EXPECT_EQ(smooth.getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(smooth.getPixel32(1, 0) & 0xFF, 0x40u);
    EXPECT_EQ(smooth.getPixel32(2, 0) & 0xFF, 0xBFu);
    EXPECT_EQ(smooth.getPixel32(3, 0), 0xFFFFFFFFu);

    // A collapsed matrix draws nothing and does not fail.
    Bitmap untouched(2, 2, 0xFF123456);
    // A scale of 0 has no inverse, so canvas pixels cannot be mapped back to the source.
    untouched.draw(src, Matrix2D::scaling(0, 1));
    EXPECT_EQ(untouched.getPixel32(0, 0), 0xFF123456u);
}

TEST(Bitmap, BlendModesMixSourceAndCanvas)
{
    struct Case {
        BlendMode mode;
        uint32_t canvas;
        uint32_t source;
        uint32_t expected;
    };
    // Channels are clamped, not wrapped: ADD turns 0x40 + 0xC0 into 0xFF, and SUBTRACT, canvas
    // minus source, turns 0x20 − 0x30 into 0. MULTIPLY gives 0x80 × 0x80 / 255 = 0x40. ERASE and
    // ALPHA use only the source's alpha: 0x80 leaves 255 − 128 = 0x7F or 0x80, and the canvas
    // colour stays.
    const std::vector<Case> cases{
        {BlendMode::NORMAL, 0xFF204080, 0xFFFFFFFF, 0xFFFFFFFF},
        {BlendMode::ADD, 0xFF204080, 0xFF30C0A0, 0xFF50FFFF},
        {BlendMode::SUBTRACT, 0xFF204080, 0xFF30C040, 0xFF000040},
        {BlendMode::MULTIPLY, 0xFF80FF00, 0xFF80FFFF, 0xFF40FF00},
        {BlendMode::SCREEN, 0xFF800000, 0xFF800000, 0xFFC00000},
        {BlendMode::LIGHTEN, 0xFF20A040, 0xFF608020, 0xFF60A040},
        {BlendMode::DARKEN, 0xFF20A040, 0xFF608020, 0xFF208020},
        {BlendMode::DIFFERENCE, 0xFF20A040, 0xFF608020, 0xFF402020},
        {BlendMode::ERASE, 0xFF204080, 0x80000000, 0x7F204080},
        {BlendMode::ALPHA, 0xFF204080, 0x80000000, 0x80204080},
        // Where the canvas is transparent every colour mode is plain "over".
        {BlendMode::MULTIPLY, 0x00000000, 0xFF80FFFF, 0xFF80FFFF},
    };
    for (const Case& c : cases) {
        Bitmap canvas(1, 1, c.canvas);
        DrawOptions o;
        o.blend = c.mode;
        canvas.draw(Bitmap(1, 1, c.source), {}, o);
        EXPECT_EQ(canvas.getPixel32(0, 0), c.expected) << int(c.mode);
    }
}

TEST(Bitmap, FlipsAndRectangleCopies)
{
    const Bitmap src = quad();
    EXPECT_EQ(src.flippedHorizontally().getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(src.flippedHorizontally().getPixel32(0, 1), 0x80FFFFFFu);
    EXPECT_EQ(src.flippedVertically().getPixel32(0, 0), 0xFF0000FFu);
    // Flipping twice must give back the whole bitmap, compared with its own equality operator.
    EXPECT_EQ(src.flippedHorizontally().flippedHorizontally(), src);
    // Only column 1 and the two rows lie inside the source, so the copy shrinks to 1 × 2 instead
    // of being padded to the requested 5 × 5.
    const Bitmap part = src.copyRect({1, 0, 5, 5});
    EXPECT_EQ(part.width(), 1);
    EXPECT_EQ(part.height(), 2);
    EXPECT_EQ(part.getPixel32(0, 1), 0x80FFFFFFu);
}
