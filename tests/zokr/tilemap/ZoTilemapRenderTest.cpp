/*
 * Draws tilemaps on an offscreen GL context and checks single pixels on both sides of cell edges,
 * so a shift of one pixel shows up. The first test changes one map step by step, each frame
 * building on the cells and camera left by the previous step; the second draws one very large
 * segment.
 */
#include "support/ZoGl.h"

#include "zokr/Zo.h"
#include "zokr/ZoState.h"
#include "zokr/camera/ZoCamera.h"
#include "zokr/tilemap/ZoTilemap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using strelltest::Rgba;
using strelltest::ZoGl;
using strelltest::pixelIs;
using zokr::Zo;
using zokr::ZoTilemap;

namespace {

constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t GREEN = 0xFF00FF00;
constexpr Rgba CLEAR{0, 0, 0, 0};
constexpr Rgba RED_PX{255, 0, 0, 255};
constexpr Rgba GREEN_PX{0, 255, 0, 255};

// Tile 1 red, tile 2 green, each `size` square, side by side.
std::shared_ptr<const zokr::ZoEmbeddedImage> redGreen(int size)
{
    plat::Bitmap picture(size * 2, size, RED);
    picture.fillRect({size, 0, size, size}, GREEN);
    return std::make_shared<zokr::ZoEmbeddedImage>(zokr::ZoEmbeddedImage{"red-green", picture});
}

} // namespace

TEST(ZoTilemapRender, CellsShowTheirTilesAndFollowChangesAndTheCamera)
{
    ZoGl gl;
    auto map = std::make_shared<ZoTilemap>(20, 30);
    // At (20, 30) with 16-pixel tiles, the columns cover x 20 to 35 and 36 to 51, the rows y 30 to
    // 45 and 46 to 61. Index 0 leaves the lower right cell empty.
    map->build("1,2\n2,0", redGreen(16), 16, 16);
    gl.state->add(map);
    plat::Bitmap shot = gl.frame();
    EXPECT_TRUE(pixelIs(shot, 20, 30, RED_PX));
    EXPECT_TRUE(pixelIs(shot, 35, 45, RED_PX));
    EXPECT_TRUE(pixelIs(shot, 36, 30, GREEN_PX));
    EXPECT_TRUE(pixelIs(shot, 28, 50, GREEN_PX));
    EXPECT_TRUE(pixelIs(shot, 40, 50, CLEAR));
    EXPECT_TRUE(pixelIs(shot, 19, 30, CLEAR));
    EXPECT_TRUE(pixelIs(shot, 52, 30, CLEAR));

    map->setTileAt(1, 1, 1);
    map->removeTileAt(0, 0);
    shot = gl.frame();
    EXPECT_TRUE(pixelIs(shot, 28, 38, CLEAR));
    EXPECT_TRUE(pixelIs(shot, 40, 50, RED_PX));
    EXPECT_TRUE(pixelIs(shot, 40, 38, GREEN_PX));

    // The camera moves the map; a map that does not scroll stays.
    Zo::camera()->position = zokr::ZoPoint(10, 0);
    shot = gl.frame();
    // The camera at x = 10 shifts the lower right cell from 36–51 to 26–41, so 30 is red and 44 is
    // clear. Once noScroll is set, the cell is back at 36–51.
    EXPECT_TRUE(pixelIs(shot, 30, 50, RED_PX));
    EXPECT_TRUE(pixelIs(shot, 44, 50, CLEAR));
    map->noScroll();
    shot = gl.frame();
    EXPECT_TRUE(pixelIs(shot, 40, 50, RED_PX));

    // After a lost context the segments upload again and the frame is the same.
    const plat::Bitmap before = gl.frame();
    Zo::context()->simulateContextLoss();
    const plat::Bitmap after = gl.frame();
    EXPECT_TRUE(pixelIs(after, 40, 50, RED_PX));
    EXPECT_TRUE(pixelIs(after, 40, 38, GREEN_PX));
    EXPECT_EQ(before.pixels(), after.pixels());
}

TEST(ZoTilemapRender, ASegmentPastSixteenBitIndicesDrawsItsLastCells)
{
    ZoGl gl;
    // 200 x 200 cells of 2 pixels in one segment: 160,000 vertices.
    std::string text;
    for (int row = 0; row < 200; ++row) {
        for (int col = 0; col < 200; ++col) {
            if (col)
                text += ",";
            text += row == 199 && col == 199 ? "2" : "1";
        }
        // No newline after the last row: it would count as a further row of empty cells, and the
        // map would no longer fit one segment of 200 rows.
        if (row < 199)
            text += "\n";
    }
    // Placed so that its last 64 x 64 cells fill the canvas.
    auto map = std::make_shared<ZoTilemap>(-272, -272);
    map->build(text, redGreen(2), 2, 2, 1, 200, 200);
    gl.state->add(map);
    ASSERT_EQ(map->segments.size(), 1u);
    // Cut to 16 bits, 159999 would become 28927, a vertex of a red cell far from the end.
    EXPECT_EQ(map->segments.front()->indices.back(), 159999u);
    const plat::Bitmap shot = gl.frame();
    // The map ends at -272 + 400 = 128, so the last cell, the only green one, covers pixels 126
    // and 127 both ways; its neighbours at 125 are red.
    EXPECT_TRUE(pixelIs(shot, 127, 127, GREEN_PX));
    EXPECT_TRUE(pixelIs(shot, 126, 126, GREEN_PX));
    EXPECT_TRUE(pixelIs(shot, 125, 127, RED_PX));
    EXPECT_TRUE(pixelIs(shot, 127, 125, RED_PX));
    EXPECT_TRUE(pixelIs(shot, 0, 0, RED_PX));
    EXPECT_TRUE(pixelIs(shot, 64, 64, RED_PX));
}
