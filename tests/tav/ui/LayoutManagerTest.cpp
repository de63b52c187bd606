#include "platform/app/CanvasSize.h"
#include "support/ZoRig.h"

#include "tav/ui/LayoutManager.h"
#include "tav/ui/ScaledBitmap.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <gtest/gtest.h>

using tav::LayoutBox;
using tav::LayoutManager;

namespace {

struct Canvas : ::testing::Test {
    void SetUp() override
    {
        zokr::Zo::width = plat::CanvasSize::width;
        zokr::Zo::height = 640;
    }
    void TearDown() override { zokr::Zo::resetForTests(); }
};

using LayoutManagerTest = Canvas;

TEST_F(LayoutManagerTest, NineAnchorsOnTheCanvasWithOffsets)
{
    struct Case {
        int anchor;
        double x, y;
    };
    // A 100 x 50 object, offsets (-10, -20).
    const std::vector<Case> cases{
        {0, -10, -20}, {1, 508, -20}, {2, 1026, -20}, {3, -10, 275}, {4, 508, 275},
        {5, 1026, 275}, {6, -10, 570}, {7, 508, 570}, {8, 1026, 570},
    };
    for (const auto& c : cases) {
        LayoutBox box(3, 4, 100, 50);
        LayoutManager::align(box, c.anchor, -10, -20);
        EXPECT_DOUBLE_EQ(box.x, c.x) << c.anchor;
        EXPECT_DOUBLE_EQ(box.y, c.y) << c.anchor;
    }
    LayoutBox centred(0, 0, 100, 50);
    LayoutManager::align(centred, LayoutManager::CENTER_MIDDLE);
    EXPECT_DOUBLE_EQ(centred.x, 518);
    EXPECT_DOUBLE_EQ(centred.y, 295);
    // Odd sizes keep their fractions.
    LayoutBox odd(0, 0, 101, 51);
    LayoutManager::align(odd, LayoutManager::CENTER_MIDDLE);
    EXPECT_DOUBLE_EQ(odd.x, 517.5);
    EXPECT_DOUBLE_EQ(odd.y, 294.5);
}

TEST_F(LayoutManagerTest, BasesSizesAndAnchorsOutsideTheTable)
{
    const LayoutBox base(200, 100, 300, 200);
    zokr::ZoSprite sprite(7, 9);
    sprite.width = 40;
    sprite.height = 20;
    LayoutManager::align(sprite, LayoutManager::LEFT_TOP, 0, 0, 0, 0, base);
    EXPECT_DOUBLE_EQ(sprite.x, 200);
    EXPECT_DOUBLE_EQ(sprite.y, 100);
    LayoutManager::align(sprite, LayoutManager::RIGHT_BOTTOM, 0, 0, 0, 0, base);
    EXPECT_DOUBLE_EQ(sprite.x, 460);
    EXPECT_DOUBLE_EQ(sprite.y, 280);
    // A given size replaces the target's own; a fractional base is cut to whole pixels.
    LayoutManager::align(sprite, LayoutManager::CENTER_MIDDLE, 0, 0, 100, 10, LayoutBox(0, 0, 300.9, 200.9));
    EXPECT_DOUBLE_EQ(sprite.x, 100);
    EXPECT_DOUBLE_EQ(sprite.y, 95);
    // An anchor outside 0..8 only adds the base position and the offsets.
    sprite.x = 5;
    sprite.y = 6;
    LayoutManager::align(sprite, 9, 1, 2, 0, 0, base);
    EXPECT_DOUBLE_EQ(sprite.x, 206);
    EXPECT_DOUBLE_EQ(sprite.y, 108);

    // A text field 100.7 wide centres as 100 wide, on a canvas bitmap as base.
    plat::TextField field;
    field.setWidth(100.7);
    field.setHeight(30);
    const plat::Bitmap canvas(300, 100);
    LayoutManager::align(field, LayoutManager::CENTER_MIDDLE, 0, 0, 0, 0, canvas);
    EXPECT_DOUBLE_EQ(field.x(), 100);
    EXPECT_DOUBLE_EQ(field.y(), 35);
}

TEST_F(LayoutManagerTest, IconScaleAndFullScreenPictures)
{
    zokr::ZoSprite sprite(50, 60);
    sprite.width = 30;
    sprite.height = 30;
    sprite.offset.x = 4;
    sprite.offset.y = 5;
    LayoutManager::iconScale(sprite, 12, 13);
    EXPECT_DOUBLE_EQ(sprite.x, 12);
    EXPECT_DOUBLE_EQ(sprite.y, 13);
    EXPECT_DOUBLE_EQ(sprite.offset.x, 0);
    EXPECT_DOUBLE_EQ(sprite.offset.y, 0);
    EXPECT_DOUBLE_EQ(sprite.width, 30);

    // A 4:3 picture covers the canvas by its width and is cropped at top and bottom.
    tav::ScaledBitmap movie(plat::Bitmap(568, 400));
    LayoutManager::alignmentMovie(movie, LayoutManager::CENTER_MIDDLE, 0, 0, 568, 400);
    EXPECT_DOUBLE_EQ(movie.displayScaleX(), 2);
    EXPECT_DOUBLE_EQ(movie.displayScaleY(), 2);
    EXPECT_DOUBLE_EQ(movie.x, 0);
    EXPECT_DOUBLE_EQ(movie.y, -80);
}

// A 32 x 32 frame whose nine regions of the grid (15, 15, 2, 2) have their own colours.
plat::Bitmap frame32()
{
    plat::Bitmap b(32, 32);
    const uint32_t colors[3][3] = {{0xFFFF0000, 0xFF00FF00, 0xFF0000FF},
                                   {0xFFFFFF00, 0xFFFFFFFF, 0xFF00FFFF},
                                   {0xFF800000, 0xFF008000, 0xFF000080}};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            b.setPixel32(x, y, colors[y < 15 ? 0 : y < 17 ? 1 : 2][x < 15 ? 0 : x < 17 ? 1 : 2]);
    return b;
}

const plat::PixelRect GRID{15, 15, 2, 2};

TEST(ScaledBitmapTest, NineSliceKeepsCornersAndStretchesEdges)
{
    tav::ScaledBitmap small(frame32());
    small.setScale9Grid(GRID);
    small.setSize(10, 10);
    const plat::Bitmap& s = small.bitmapData();
    ASSERT_EQ(s.width(), 30) << "raised to the two fixed borders";
    ASSERT_EQ(s.height(), 30);
    EXPECT_EQ(s.getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(s.getPixel32(14, 14), 0xFFFF0000u);
    EXPECT_EQ(s.getPixel32(15, 0), 0xFF0000FFu);
    EXPECT_EQ(s.getPixel32(15, 15), 0xFF000080u);
    EXPECT_EQ(s.getPixel32(0, 29), 0xFF800000u);

    tav::ScaledBitmap wide(frame32());
    wide.setScale9Grid(GRID);
    wide.setSize(200, 60);
    const plat::Bitmap& w = wide.bitmapData();
    ASSERT_EQ(w.width(), 200);
    ASSERT_EQ(w.height(), 60);
    EXPECT_DOUBLE_EQ(wide.displayScaleX(), 1);
    struct Probe {
        int x, y;
        uint32_t color;
    };
    const std::vector<Probe> probes{
        {0, 0, 0xFFFF0000}, {14, 14, 0xFFFF0000},        // top-left corner, 15 x 15
        {15, 0, 0xFF00FF00}, {184, 14, 0xFF00FF00},      // top edge, 2 px wide in the source, over 170 px
        {185, 0, 0xFF0000FF}, {199, 14, 0xFF0000FF},     // top-right corner
        {0, 15, 0xFFFFFF00}, {14, 44, 0xFFFFFF00},       // left edge stretched down
        {100, 30, 0xFFFFFFFF},                           // centre
        {199, 44, 0xFF00FFFF},                           // right edge
        {0, 45, 0xFF800000}, {100, 59, 0xFF008000}, {199, 59, 0xFF000080},
    };
    for (const auto& p : probes)
        EXPECT_EQ(w.getPixel32(p.x, p.y), p.color) << p.x << "," << p.y;

    // Stretching first and setting the grid after gives the same picture.
    tav::ScaledBitmap later(frame32());
    later.setSize(200, 60);
    EXPECT_DOUBLE_EQ(later.width(), 200);
    later.setScale9Grid(GRID);
    EXPECT_EQ(later.bitmapData(), w);
    EXPECT_DOUBLE_EQ(later.displayScaleY(), 1);
}

TEST(ScaledBitmapTest, GridsRefusedRepeatedAndRemoved)
{
    tav::ScaledBitmap picture(frame32());
    picture.setScale9Grid(GRID);
    picture.setSize(100, 40);
    const plat::Bitmap before = picture.bitmapData();
    const int redraws = picture.redrawCount();

    EXPECT_THROW(picture.setScale9Grid(plat::PixelRect{20, 20, 20, 20}), std::invalid_argument);
    EXPECT_EQ(picture.bitmapData(), before);
    EXPECT_EQ(picture.scale9Grid()->x, 15);
    EXPECT_THROW(picture.setScale9Grid(plat::PixelRect{0, 0, 33, 2}), std::invalid_argument);

    picture.setScale9Grid(GRID);
    EXPECT_EQ(picture.redrawCount(), redraws) << "an equal grid draws nothing";

    // Without the grid the whole picture stretches to the same size.
    picture.setScale9Grid(std::nullopt);
    EXPECT_FALSE(picture.scale9Grid());
    EXPECT_EQ(picture.bitmapData(), frame32());
    EXPECT_DOUBLE_EQ(picture.width(), 100);
    EXPECT_DOUBLE_EQ(picture.height(), 40);
    EXPECT_DOUBLE_EQ(picture.displayScaleX(), 100.0 / 32);

    // Width and height writes resize along one side.
    picture.setScale9Grid(GRID);
    picture.setWidth(64);
    EXPECT_EQ(picture.bitmapData().width(), 64);
    EXPECT_EQ(picture.bitmapData().height(), 40);

    // A new source that the grid no longer fits drops the grid.
    picture.setBitmapData(plat::Bitmap(10, 10, 0xFF123456));
    EXPECT_FALSE(picture.scale9Grid());
    EXPECT_EQ(picture.bitmapData().width(), 10);
    EXPECT_EQ(picture.getOriginalBitmapData().getPixel32(0, 0), 0xFF123456u);
    // One it fits keeps the grid and shows the new source at its own size.
    picture.setBitmapData(frame32());
    picture.setScale9Grid(GRID);
    picture.setSize(80, 80);
    picture.setBitmapData(plat::Bitmap(40, 40, 0xFF00FF00));
    EXPECT_TRUE(picture.scale9Grid());
    EXPECT_EQ(picture.bitmapData().width(), 40);
}

} // namespace

TEST(ScaledBitmapHelper, NineSliceKeepsTheCornersAndStretchesTheCentre)
{
    // Corners red, the rest blue; the centre is the 2 x 2 square at (2, 2).
    plat::Bitmap frame(6, 6, 0xFF0000FF);
    for (int corner : {0, 4})
        for (int other : {0, 4})
            frame.fillRect({corner, other, 2, 2}, 0xFFFF0000);
    const plat::Bitmap panel = tav::ScaledBitmap::createScale9GridBitmapData(frame, 2, 2, 2, 2, 20, 10);
    ASSERT_EQ(panel.width(), 20);
    ASSERT_EQ(panel.height(), 10);
    for (auto [x, y] : {std::pair{0, 0}, {1, 1}, {18, 0}, {19, 9}, {0, 8}})
        EXPECT_EQ(panel.getPixel32(x, y), 0xFFFF0000u) << x << "," << y;
    for (auto [x, y] : {std::pair{2, 0}, {10, 5}, {17, 9}, {0, 2}})
        EXPECT_EQ(panel.getPixel32(x, y), 0xFF0000FFu) << x << "," << y;
}
