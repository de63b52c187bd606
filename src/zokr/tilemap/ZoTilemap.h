// A tile map: a grid of tile indexes drawn from one tileset image, cut into segments so that only
// the segments in view are drawn, with one shared tile per index for overlap and collision tests.
#pragma once

#include "zokr/ZoModel.h"
#include "zokr/render/ZoEmbeddedImage.h"
#include "zokr/tilemap/ZoTile.h"
#include "zokr/tilemap/ZoTilemapSegment.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zokr {

class ZoTilemap : public ZoModel {
public:
    // (entity, tile): whether the tile did something to the entity (the collision solver: separated it).
    using OverlapCallback = std::function<bool(ZoEntity& entity, ZoTile& tile)>;
    using Rows = std::vector<std::vector<std::string>>;
    static constexpr int32_t AUTOMATIC = -1;

    explicit ZoTilemap(double px = 0, double py = 0);

    // Tile indexes at or above it are solid on all sides when the map is built.
    uint32_t solidIndex = 1;
    unsigned tileWidth = 0;
    unsigned tileHeight = 0;
    unsigned tilesetColumns = 0;
    unsigned tilesetRows = 0;
    unsigned columns = 0;
    unsigned rows = 0;
    // Row-major; 0 is empty, i shows tileset tile i - 1.
    std::vector<uint32_t> data;
    // By index; entry 0 and indexes past the tileset are none.
    std::vector<std::shared_ptr<ZoTile>> tiles;
    // Row-major.
    std::vector<std::unique_ptr<ZoTilemapSegment>> segments;
    unsigned segmentWidth = 0;
    unsigned segmentHeight = 0;
    unsigned segmentColumns = 0;
    unsigned segmentRows = 0;
    // One tile's extent in the tileset's padded texture.
    double stepU = 0;
    double stepV = 0;

    // Map text: rows split at LF, values at ","; a value that is not a number is 0. Fails with
    // "Tile size cannot be 0" or "Segment size cannot be 0"; a negative segment size is automatic.
    ZoTilemap& build(const std::string& mapText, const std::shared_ptr<const ZoEmbeddedImage>& graphic,
                     unsigned tileW, unsigned tileH, uint32_t solid = 1, int32_t segmentW = AUTOMATIC,
                     int32_t segmentH = AUTOMATIC);
    ZoTilemap& build(const Rows& mapRows, const std::shared_ptr<const ZoEmbeddedImage>& graphic, unsigned tileW,
                     unsigned tileH, uint32_t solid = 1, int32_t segmentW = AUTOMATIC, int32_t segmentH = AUTOMATIC);
    ZoTilemap& setGraphic(const std::shared_ptr<const ZoEmbeddedImage>& graphic);

    // Draws the segments in view, in either drawing layer.
    void draw() override;
    // Whether the entity's swept box lies over a tile; with collide, whether a callback answered true.
    bool overlap(ZoEntity& target, const OverlapCallback& callback = {}, bool collide = false);

    std::shared_ptr<ZoTile> getTile(uint32_t id) const;
    std::vector<std::shared_ptr<ZoTile>> getTiles(const std::vector<uint32_t>& ids) const;
    // Both fail with "Tile location (col,row) is out of bounds" outside the map.
    std::shared_ptr<ZoTile> getTileAt(unsigned col, unsigned row) const;
    uint32_t getTileIndexAt(unsigned col, unsigned row) const;
    // Pixels from the map's top-left corner (its own position not subtracted).
    std::shared_ptr<ZoTile> getTileAtPixelCoordinates(unsigned px, unsigned py) const;
    // Index 0 empties the cell. Outside the map both fail like getTileAt.
    void setTileAt(unsigned col, unsigned row, uint32_t index);
    void removeTileAt(unsigned col, unsigned row);

    void resetOnLostContext() override;
    void dispose() override;
    std::string className() const override { return "ZoTilemap"; }

private:
    void checkBounds(unsigned col, unsigned row) const;
    ZoTilemapSegment& segmentOf(unsigned col, unsigned row, unsigned& cell) const;
    void frameOf(uint32_t index, float& u, float& v) const;
    static uint32_t readValue(const std::string& text);
    // The axis of a partly blocking tile: the first matching side is offered to the callback.
    bool offerSide(ZoEntity& target, ZoTile& tile, const OverlapCallback& callback, bool horizontal);
};

} // namespace zokr
