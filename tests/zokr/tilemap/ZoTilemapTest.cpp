#include "platform/app/CanvasSize.h"
#include "support/ZoRig.h"

#include "zokr/Zo.h"
#include "zokr/ZoState.h"
#include "zokr/collision/ZoCollider.h"
#include "zokr/collision/ZoGrid.h"
#include "zokr/tilemap/ZoTilemap.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using strelltest::ProbeState;
using strelltest::ZoRig;
using zokr::Zo;
using zokr::ZoEntity;
using zokr::ZoTile;
using zokr::ZoTilemap;

namespace {

// A tileset of 4 x 2 tiles of 16 pixels in a 64 x 32 picture.
std::shared_ptr<const zokr::ZoEmbeddedImage> tileset(int w = 64, int h = 32)
{
    return std::make_shared<zokr::ZoEmbeddedImage>(zokr::ZoEmbeddedImage{"tiles", plat::Bitmap(w, h, 0xFF808080)});
}

struct MapRig : ZoRig {
    MapRig() { start(std::make_shared<ProbeState>("s", std::make_shared<std::vector<std::string>>())); }
    std::shared_ptr<ZoTilemap> map(const std::string& text, uint32_t solid = 1, int32_t segW = -1, int32_t segH = -1,
                                   double x = 0, double y = 0)
    {
        auto m = std::make_shared<ZoTilemap>(x, y);
        m->build(text, tileset(), 16, 16, solid, segW, segH);
        return m;
    }
};

std::shared_ptr<ZoEntity> body(double fromX, double fromY, double toX, double toY, double w = 10, double h = 10)
{
    auto e = std::make_shared<ZoEntity>(fromX, fromY);
    e->width = w;
    e->height = h;
    e->x = toX;
    e->y = toY;
    return e;
}

template <class F> std::string errorOf(F f)
{
    try {
        f();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

} // namespace

TEST(ZoTilemap, MapTextBecomesRowsOfCells)
{
    struct Case {
        const char* text;
        unsigned columns, rows;
        std::vector<uint32_t> data;
    };
    const Case cases[] = {
        {"1,2\n3", 2, 2, {1, 2, 3, 0}},
        {"1,2\n3\n", 2, 3, {1, 2, 3, 0, 0, 0}},
        {"", 1, 1, {0}},
        {"x, 3 ,1.7\r\n4,,8", 3, 2, {0, 3, 1, 4, 0, 8}},
    };
    for (const Case& c : cases) {
        MapRig rig;
        auto m = rig.map(c.text);
        EXPECT_EQ(m->columns, c.columns) << c.text;
        EXPECT_EQ(m->rows, c.rows) << c.text;
        EXPECT_EQ(m->data, c.data) << c.text;
        EXPECT_DOUBLE_EQ(m->width, c.columns * 16.0) << c.text;
        EXPECT_DOUBLE_EQ(m->height, c.rows * 16.0) << c.text;
    }
    // A list of rows is taken as it is.
    MapRig rig;
    auto m = std::make_shared<ZoTilemap>();
    m->build(ZoTilemap::Rows{{"1"}, {"2", "3", "4"}}, tileset(), 16, 16);
    EXPECT_EQ(m->data, (std::vector<uint32_t>{1, 0, 0, 2, 3, 4}));
}

TEST(ZoTilemap, TilesComeOnePerTilesetIndexWithTheSolidIndex)
{
    MapRig rig;
    auto m = rig.map("1,2,3", 3);
    ASSERT_EQ(m->tiles.size(), 9u);
    EXPECT_FALSE(m->getTile(0));
    EXPECT_FALSE(m->getTile(9));
    for (uint32_t i = 1; i <= 8; ++i) {
        EXPECT_EQ(m->getTile(i)->index, i);
        EXPECT_EQ(m->getTile(i)->collision, i >= 3 ? ZoEntity::ANY : ZoEntity::NONE) << i;
        EXPECT_EQ(m->getTile(i)->map.lock(), m);
    }
    EXPECT_EQ(m->getTiles({2, 0, 12}), (std::vector<std::shared_ptr<ZoTile>>{m->getTile(2), nullptr, nullptr}));
    EXPECT_EQ(m->getTileAt(1, 0), m->getTile(2));
    EXPECT_EQ(m->getTileAtPixelCoordinates(40, 15), m->getTile(3));

    ZoTile& tile = *m->getTile(1);
    EXPECT_FALSE(tile.hasProperty("kind"));
    EXPECT_EQ(tile.getProperty("kind"), nullptr);
    tile.setProperty("kind", std::string("water"));
    EXPECT_EQ(std::any_cast<std::string>(*tile.getProperty("kind")), "water");
}

TEST(ZoTilemap, BadSizesAndCellsOutsideTheMapAreRefused)
{
    MapRig rig;
    auto m = std::make_shared<ZoTilemap>();
    EXPECT_EQ(errorOf([&] { m->build("1", tileset(), 0, 16); }), "Tile size cannot be 0");
    EXPECT_EQ(errorOf([&] { m->build("1", tileset(), 16, 0); }), "Tile size cannot be 0");
    EXPECT_EQ(errorOf([&] { m->build("1", tileset(), 16, 16, 1, 0, 4); }), "Segment size cannot be 0");
    auto built = rig.map("1,2\n3");
    EXPECT_FALSE(built->getTileAt(1, 1));
    EXPECT_EQ(errorOf([&] { built->getTileIndexAt(2, 0); }), "Tile location (2,0) is out of bounds");
    EXPECT_EQ(errorOf([&] { built->getTileAt(0, 2); }), "Tile location (0,2) is out of bounds");
    EXPECT_EQ(errorOf([&] { built->setTileAt(5, 5, 1); }), "Tile location (5,5) is out of bounds");
    EXPECT_EQ(errorOf([&] { built->removeTileAt(2, 0); }), "Tile location (2,0) is out of bounds");
}

TEST(ZoTilemap, SegmentsCutTheMapByViewOrByTheGivenSize)
{
    // The view is the canvas: 71 x 40 tiles of 16.
    struct Case {
        unsigned cols, rows;
        int32_t segW, segH;
        unsigned segmentWidth, segmentHeight, segmentColumns, segmentRows;
        unsigned lastWidth, lastHeight;
    };
    const Case cases[] = {
        {100, 50, -1, -1, 100, 50, 1, 1, 100, 50},
        {200, 80, -1, -1, 71, 40, 3, 2, 58, 40},
        {142, 79, -1, -1, 71, 79, 2, 1, 71, 79},
        {10, 6, 4, 4, 4, 4, 3, 2, 2, 2},
    };
    for (const Case& c : cases) {
        MapRig rig;
        std::string text;
        for (unsigned r = 0; r < c.rows; ++r) {
            for (unsigned col = 0; col < c.cols; ++col)
                text += col ? ",1" : "1";
            if (r + 1 < c.rows)
                text += "\n";
        }
        auto m = rig.map(text, 1, c.segW, c.segH);
        EXPECT_EQ(m->segmentWidth, c.segmentWidth) << c.cols;
        EXPECT_EQ(m->segmentHeight, c.segmentHeight) << c.cols;
        EXPECT_EQ(m->segmentColumns, c.segmentColumns) << c.cols;
        EXPECT_EQ(m->segmentRows, c.segmentRows) << c.cols;
        ASSERT_EQ(m->segments.size(), size_t(c.segmentColumns) * c.segmentRows);
        const auto& last = *m->segments.back();
        EXPECT_EQ(last.width, c.lastWidth) << c.cols;
        EXPECT_EQ(last.height, c.lastHeight) << c.cols;
        EXPECT_EQ(last.quads, c.lastWidth * c.lastHeight) << c.cols;
    }
}

TEST(ZoTilemap, CellsCarryTheirQuadsThroughSetAndRemove)
{
    MapRig rig;
    // The 64 x 32 tileset sits in a 64 x 32 texture: a tile is 1/4 across and 1/2 down.
    auto m = rig.map("1,0,6");
    auto& seg = *m->segments.front();
    EXPECT_EQ(seg.vertices, (std::vector<float>{0, 0, 0, 0, 16, 0, 0.25f, 0, 0, 16, 0, 0.5f, 16, 16, 0.25f, 0.5f,
                                                32, 0, 0.25f, 0.5f, 48, 0, 0.5f, 0.5f, 32, 16, 0.25f, 1, 48, 16, 0.5f, 1}));
    EXPECT_EQ(seg.indices, (std::vector<uint32_t>{0, 1, 2, 1, 2, 3, 4, 5, 6, 5, 6, 7}));
    EXPECT_EQ(seg.slots, (std::vector<int32_t>{0, -1, 1}));

    // A new tile on an empty cell, then another cell emptied: the new tile keeps its picture.
    m->setTileAt(1, 0, 2);
    m->removeTileAt(0, 0);
    EXPECT_EQ(m->data, (std::vector<uint32_t>{0, 2, 6}));
    EXPECT_EQ(seg.quads, 2u);
    EXPECT_EQ(seg.slots, (std::vector<int32_t>{-1, 1, 0}));
    EXPECT_EQ(seg.indices, (std::vector<uint32_t>{0, 1, 2, 1, 2, 3, 4, 5, 6, 5, 6, 7}));
    EXPECT_EQ(std::vector<float>(seg.vertices.begin() + 16, seg.vertices.end()),
              (std::vector<float>{16, 0, 0.25f, 0, 32, 0, 0.5f, 0, 16, 16, 0.25f, 0.5f, 32, 16, 0.5f, 0.5f}));
    EXPECT_TRUE(seg.dirty);

    // A cell that has a quad keeps it: only its picture changes.
    m->setTileAt(1, 0, 8);
    EXPECT_EQ(seg.quads, 2u);
    EXPECT_FLOAT_EQ(seg.vertices[16 + 2], 0.75f);
    EXPECT_FLOAT_EQ(seg.vertices[16 + 3], 0.5f);
    // Emptying an empty cell changes nothing; index 0 empties.
    m->removeTileAt(0, 0);
    m->setTileAt(2, 0, 0);
    EXPECT_EQ(m->data, (std::vector<uint32_t>{0, 8, 0}));
    EXPECT_EQ(seg.quads, 1u);
    EXPECT_EQ(seg.indices, (std::vector<uint32_t>{0, 1, 2, 1, 2, 3}));
}

TEST(ZoTilemap, OverlapReportsTilesUnderTheSweptBoxAndRunsTileCallbacks)
{
    MapRig rig;
    // At (100, 50): tile 2 (not solid) at column 1, tile 5 at column 3 of the first row.
    auto m = rig.map("0,2,0,5\n0,0,0,0", 3, -1, -1, 100, 50);
    int calls = 0;
    m->getTile(2)->setCallback([&](ZoTile& tile, ZoEntity&) {
        EXPECT_DOUBLE_EQ(tile.x, 116);
        ++calls;
    });
    struct Case {
        double fromX, fromY, toX, toY;
        bool found;
        int tileCalls;
    };
    const Case cases[] = {
        {100, 50, 100, 50, false, 0},  // an empty cell
        {118, 52, 118, 52, true, 1},   // over tile 2
        {100, 52, 140, 52, true, 1},   // passing tile 2 on the way
        {102, 66, 160, 66, false, 0},  // along the empty second row
        {107, 55, 107, 55, true, 1},   // 10 wide, one unit over the tile
        {106, 55, 106, 55, false, 0},  // ends on the tile's edge
        {20, 20, 20, 20, false, 0},    // outside the map
    };
    for (const Case& c : cases) {
        calls = 0;
        auto e = body(c.fromX, c.fromY, c.toX, c.toY);
        EXPECT_EQ(m->overlap(*e), c.found) << c.fromX << "->" << c.toX;
        EXPECT_EQ(calls, c.tileCalls) << c.fromX << "->" << c.toX;
        EXPECT_EQ(Zo::overlap(e, m), c.found) << c.fromX << "->" << c.toX;
    }
    // The grid cannot take a tilemap.
    EXPECT_EQ(errorOf([&] { Zo::overlap(body(0, 0, 0, 0), m, {}, std::make_shared<zokr::ZoGrid>(plat::CanvasSize::width, plat::CanvasSize::height)); }),
              "Cannot use Spacial Hashing with a tilemap. Use ZoCollider instead.");
}

TEST(ZoTilemap, CollideSeparatesFromSolidTiles)
{
    MapRig rig;
    // A floor of solid tiles at y 32 to 48 and a wall tile at x 48.
    auto m = rig.map("0,0,0,1\n0,0,0,1\n1,1,1,1");
    auto faller = body(10, 20, 10, 28);
    EXPECT_TRUE(Zo::collide(faller, m));
    EXPECT_DOUBLE_EQ(faller->y, 22);
    EXPECT_TRUE(faller->isTouching(ZoEntity::DOWN));
    auto walker = body(30, 10, 42, 10);
    EXPECT_TRUE(Zo::collide(walker, m));
    EXPECT_DOUBLE_EQ(walker->x, 38);
    EXPECT_TRUE(walker->isTouching(ZoEntity::RIGHT));
    // The map as source works the same way.
    auto other = body(10, 20, 10, 28);
    EXPECT_TRUE(Zo::collide(m, other));
    EXPECT_DOUBLE_EQ(other->y, 22);

    // Two solid tiles under the box: true when the first separated, even if the second answers false.
    auto e = body(10, 35, 16, 35);
    int call = 0;
    EXPECT_TRUE(m->overlap(*e, [&](ZoEntity&, ZoTile&) { return ++call == 1; }, true));
    EXPECT_EQ(call, 2);
    call = 10;
    EXPECT_FALSE(m->overlap(*e, [&](ZoEntity&, ZoTile&) { return ++call == 1; }, true));
}

TEST(ZoTilemap, OneWayTilesBlockOnlyWhatArrivesFromTheirSide)
{
    MapRig rig;
    // One tile at x 16 to 32, blocking only on its right side, one way.
    auto m = rig.map("0,1,0");
    ZoTile& tile = *m->getTile(1);
    tile.collision = ZoEntity::RIGHT;
    tile.oneWay = true;
    struct Case {
        double fromX, toX;
        bool offered;
        double tileXSeen;
    };
    const Case cases[] = {
        {32, 28, true, 16},   // moving left, came from the right edge
        {40, 26, true, 16},
        {31, 26, false, 0},   // already inside when it moved
        {30, 34, false, 0},   // moving right: the previous left edge is inside
        {0, 10, false, 0},    // from the left, the other side
    };
    for (const Case& c : cases) {
        auto e = body(c.fromX, 0, c.toX, 0);
        std::vector<double> seen;
        m->overlap(*e, [&](ZoEntity&, ZoTile& t) {
            seen.push_back(t.x);
            return false;
        }, true);
        EXPECT_EQ(!seen.empty(), c.offered) << c.fromX << "->" << c.toX;
        if (c.offered && !seen.empty()) {
            EXPECT_DOUBLE_EQ(seen.front(), c.tileXSeen);
        }
        // The tile is back on its cell afterwards.
        EXPECT_DOUBLE_EQ(tile.x, 16);
    }

    // Not one way: an entity moving right is offered the tile moved one width on, out of its way.
    tile.oneWay = false;
    auto e = body(0, 0, 8, 0);
    std::vector<double> seen;
    m->overlap(*e, [&](ZoEntity&, ZoTile& t) {
        seen.push_back(t.x);
        return false;
    }, true);
    EXPECT_EQ(seen, std::vector<double>{32});
    EXPECT_DOUBLE_EQ(tile.x, 16);
}

TEST(ZoTilemap, AOneWayFloorHoldsWhatFallsOntoItAndLetsWhatRisesThrough)
{
    MapRig rig;
    // One tile at y 16 to 32, blocking only on its top side.
    auto m = rig.map("0\n1\n0");
    ZoTile& tile = *m->getTile(1);
    tile.collision = ZoEntity::UP;
    struct Case {
        bool oneWay;
        double fromY, toY;
        bool offered;
        double tileYSeen;
    };
    const Case cases[] = {
        {true, 0, 10, true, 16},    // falling from above: the previous bottom was on the top edge
        {true, 8, 12, false, 0},    // already inside when it moved
        {true, 40, 30, false, 0},   // rising from below passes through
        {false, 40, 30, true, 0},   // not one way: offered the tile moved one height up, out of its way
        {false, 0, 10, true, 16},
    };
    for (const Case& c : cases) {
        tile.oneWay = c.oneWay;
        auto e = body(4, c.fromY, 4, c.toY);
        std::vector<double> seen;
        m->overlap(*e, [&](ZoEntity&, ZoTile& t) {
            seen.push_back(t.y);
            return false;
        }, true);
        ASSERT_EQ(seen.size(), c.offered ? 1u : 0u) << c.oneWay << " " << c.fromY << "->" << c.toY;
        if (c.offered) {
            EXPECT_DOUBLE_EQ(seen.front(), c.tileYSeen) << c.oneWay << " " << c.fromY << "->" << c.toY;
        }
        EXPECT_DOUBLE_EQ(tile.y, 16);
    }
}
