#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/BitmapFilter.h"

#include <gtest/gtest.h>

#include <cmath>

using plat::Bitmap;
using plat::BitmapFilter;
using plat::BlurFilter;
using plat::ColorMatrixFilter;
using plat::GlowFilter;

namespace {

int alphaAt(const Bitmap& b, int x, int y)
{
    return int(b.getPixel32(x, y) >> 24);
}

// An opaque one-pixel dot of the colour in the middle of a transparent square.
Bitmap dot(int side, uint32_t argb = 0xFFFFFFFF)
{
    Bitmap b(side, side);
    b.setPixel32(side / 2, side / 2, argb);
    return b;
}

} // namespace

TEST(ColorMatrixFilter, RowsMixStraightChannelsWithOffsets)
{
    const double third = 1.0 / 3;
    struct Case {
        const char* name;
        std::array<double, 20> matrix;
        uint32_t in;
        uint32_t out;
    };
    const std::vector<Case> cases{
        {"identity", ColorMatrixFilter().matrix, 0x80336699, 0x80336699},
        {"greyscale", {third, third, third, 0, 0, third, third, third, 0, 0, third, third, third, 0, 0, 0, 0, 0, 1, 0},
         0xFF306090, 0xFF606060},
        {"near black", {0.025, 0.025, 0.025, 0, 0, 0.025, 0.025, 0.025, 0, 0, 0.025, 0.025, 0.025, 0, 0, 0, 0, 0, 1, 0},
         0xC0FFFFFF, 0xC0131313},
        {"channels rotate", {0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0}, 0xFF112233, 0xFF223311},
        {"offsets clamp", {1, 0, 0, 0, 200, 0, 1, 0, 0, -200, 0, 0, 1, 0, 0, 0, 0, 0, 0.5, 0}, 0xFF808080, 0x80FF0080},
    };
    for (const Case& c : cases) {
        Bitmap b(1, 1, c.in);
        b.applyFilter(BitmapFilter(ColorMatrixFilter{c.matrix}));
        EXPECT_EQ(b.getPixel32(0, 0), c.out) << c.name;
    }
}

TEST(BlurFilter, ADotSpreadsOverTheBoxWidthWithFractionalEdges)
{
    // A blur of b averages a window b pixels wide: weights 1/b inside and the leftover fraction
    // at the two outermost pixels. 3.5 reaches 2 pixels out with weight 0.25/3.5.
    struct Case {
        double blur;
        int quality;
        std::vector<double> weights; // at distance 0, 1, 2, ...
    };
    const std::vector<Case> cases{
        {3.5, 1, {1 / 3.5, 1 / 3.5, 0.25 / 3.5, 0}},
        {4, 1, {0.25, 0.25, 0.125, 0}},
        {2, 1, {0.5, 0.25, 0}},
        {1, 1, {1, 0}},
        // Two passes of a 2-pixel box: [0.25 0.5 0.25] convolved with itself.
        {2, 2, {0.375, 0.25, 0.0625, 0}},
    };
    for (const Case& c : cases) {
        Bitmap b = dot(11);
        b.applyFilter(BitmapFilter(BlurFilter{c.blur, c.blur, c.quality}));
        for (size_t dx = 0; dx < c.weights.size(); ++dx)
            for (size_t dy = 0; dy < c.weights.size(); ++dy) {
                const int expected = int(std::lround(c.weights[dx] * c.weights[dy] * 255));
                EXPECT_NEAR(alphaAt(b, 5 + int(dx), 5 + int(dy)), expected, 1) << c.blur << " at " << dx << "," << dy;
                EXPECT_EQ(alphaAt(b, 5 - int(dx), 5 - int(dy)), alphaAt(b, 5 + int(dx), 5 + int(dy)));
            }
        // Colour is weighted by alpha, so the spread keeps the dot's colour.
        EXPECT_EQ(b.getPixel32(5, 5) & 0xFFFFFF, 0xFFFFFFu);
    }
    // Blur on one axis only.
    Bitmap b = dot(11);
    b.applyFilter(BitmapFilter(BlurFilter{4, 0, 1}));
    EXPECT_EQ(alphaAt(b, 6, 5), 64);
    EXPECT_EQ(alphaAt(b, 5, 6), 0);
}

TEST(GlowFilter, OuterGlowSpreadsUnderTheShapeScaledByStrengthAndAlpha)
{
    GlowFilter glow;
    glow.color = 0xFF00FF00; // only the low 24 bits count
    glow.alpha = 1;
    glow.blurX = glow.blurY = 4;
    glow.strength = 2;
    Bitmap b = dot(11, 0xFFFF0000);
    b.applyFilter(BitmapFilter(glow));
    EXPECT_EQ(b.getPixel32(5, 5), 0xFFFF0000u) << "the shape stays on top";
    // Blurred alpha at distance 1 is 0.25 × 0.25; times strength 2 gives 0.125.
    EXPECT_EQ(b.getPixel32(6, 5), 0x2000FF00u);
    EXPECT_EQ(b.getPixel32(7, 7), 0x0800FF00u); // 0.125 × 0.125 × 2
    EXPECT_EQ(b.getPixel32(8, 5), 0u);

    // Strength saturates: a wide shape glows fully at its edge, scaled by the glow's alpha.
    Bitmap block(12, 12);
    block.fillRect({3, 3, 6, 6}, 0xFFFFFFFF);
    glow.strength = 10;
    glow.alpha = 0.5;
    glow.color = 0x000000;
    block.applyFilter(BitmapFilter(glow));
    EXPECT_EQ(block.getPixel32(2, 5), 0x80000000u);
    EXPECT_EQ(block.getPixel32(4, 4), 0xFFFFFFFFu);
}

TEST(GlowFilter, KnockoutAndInnerVariants)
{
    GlowFilter glow;
    glow.color = 0x0000FF;
    glow.blurX = glow.blurY = 4;
    glow.strength = 1;
    glow.knockout = true;
    Bitmap knocked = dot(11, 0xFFFF0000);
    knocked.applyFilter(BitmapFilter(glow));
    EXPECT_EQ(knocked.getPixel32(5, 5), 0u) << "a knocked-out glow leaves a hole where the shape was";
    EXPECT_EQ(knocked.getPixel32(6, 5), 0x100000FFu);

    // An inner glow colours the inside of a shape near its edges and leaves its alpha alone.
    Bitmap block(12, 12);
    block.fillRect({2, 2, 8, 8}, 0xFFFFFFFF);
    GlowFilter inner;
    inner.color = 0x000000;
    inner.blurX = inner.blurY = 4;
    inner.strength = 1;
    inner.inner = true;
    block.applyFilter(BitmapFilter(inner));
    EXPECT_EQ(alphaAt(block, 2, 5), 255);
    EXPECT_LT(block.getPixel32(2, 5) & 0xFF, 0xC0u) << "darkened at the edge";
    EXPECT_EQ(block.getPixel32(5, 5), 0xFFFFFFFFu) << "untouched in the middle";
    EXPECT_EQ(block.getPixel32(0, 0), 0u);

    // The same glow, reaching past the edge of the bitmap, treats what lies beyond as outside.
    Bitmap full(6, 6, 0xFFFFFFFF);
    full.applyFilter(BitmapFilter(inner));
    EXPECT_LT(full.getPixel32(0, 3) & 0xFF, 0xC0u);
}
