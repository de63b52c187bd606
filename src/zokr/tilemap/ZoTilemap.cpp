/*
 * Turns rows of tile numbers into quads grouped in rectangular segments, draws the segments in
 * view, and tests entities against the cells they pass. Build has to come first: it fixes the
 * sizes, fills the cell values, the segments and one shared tile per tileset index. Cell values
 * and quads describe the same map twice, so the methods that change a cell update both. Overlap
 * reads the cell values and moves the shared tile onto the cell for the length of the callbacks.
 */
#include "zokr/tilemap/ZoTilemap.h"

#include "zokr/Zo.h"
#include "zokr/camera/ZoCamera.h"
#include "zokr/render/ZoBlendMode.h"
#include "zokr/render/ZoCache.h"
#include "zokr/render/ZoShaderSources.h"
#include "zokr/util/ZoNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace zokr {

namespace {

constexpr double EPSILON = 1e-8;

// A cell number of a pixel distance, kept within [0, count - 1]; count is at least 1.
long cellOf(double value, long count)
{
    // Values before the start give -1 and values at or past the end give count, so a range wholly
    // outside makes an empty loop once the callers clamp one end. With a count of 10, -0.2 gives
    // -1, 3.7 gives 3 and 12 gives 10. Comparing first also keeps huge values out of the
    // conversion to long.
    if (!(value > 0))
        return value < 0 ? -1 : 0;
    return value >= double(count) ? count : long(std::floor(value));
}

} // namespace

ZoTilemap::ZoTilemap(double px, double py)
    : ZoModel(px, py, ZoShaderSources::TILEMAP_VERTEX, ZoShaderSources::fragment(ZoShaderSources::TILEMAP_FRAGMENT),
              ZoTilemapSegment::ROW, plat::TextureFilter::Nearest)
{
}

uint32_t ZoTilemap::readValue(const std::string& text)
{
    // Surrounding blanks (a CR of a CRLF text among them) do not make a value unreadable.
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return 0;
    const size_t last = text.find_last_not_of(" \t\r\n");
    const std::string trimmed = text.substr(first, last - first + 1);
    char* end = nullptr;
    const double value = std::strtod(trimmed.c_str(), &end);
    // The number has to use up the whole text: " 7\r" reads as 7, but "7a" counts as 0, an empty
    // cell.
    if (end != trimmed.c_str() + trimmed.size())
        return 0;
    return ZoNumber::toUint32(value);
}

ZoTilemap& ZoTilemap::build(const std::string& mapText, const std::shared_ptr<const ZoEmbeddedImage>& graphic,
                            unsigned tileW, unsigned tileH, uint32_t solid, int32_t segmentW, int32_t segmentH)
{
    Rows mapRows;
    // Every LF ends a row, so a final line break leaves a last row of one empty value.
    size_t start = 0;
    // Cuts rows at LF and values at commas, keeping empty ones: "1,2\n3" gives the rows {1, 2} and
    // {3}. Blanks and unreadable values are dealt with later by readValue.
    while (true) {
        const size_t end = mapText.find('\n', start);
        const std::string rowText = mapText.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::vector<std::string> values;
        size_t from = 0;
        while (true) {
            const size_t comma = rowText.find(',', from);
            values.push_back(rowText.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
            if (comma == std::string::npos)
                break;
            from = comma + 1;
        }
        mapRows.push_back(std::move(values));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return build(mapRows, graphic, tileW, tileH, solid, segmentW, segmentH);
}

ZoTilemap& ZoTilemap::build(const Rows& mapRows, const std::shared_ptr<const ZoEmbeddedImage>& graphic, unsigned tileW,
                            unsigned tileH, uint32_t solid, int32_t segmentW, int32_t segmentH)
{
    // Both checks come before anything is changed, so a refused call leaves the map as it was.
    if (tileW == 0 || tileH == 0)
        throw std::invalid_argument("Tile size cannot be 0");
    if (segmentW == 0 || segmentH == 0)
        throw std::invalid_argument("Segment size cannot be 0");
    setGraphic(graphic);
    tileWidth = tileW;
    tileHeight = tileH;
    solidIndex = solid;
    // Whole tiles only: a picture 100 wide with tiles of 16 has 6 columns. The count uses the raw
    // size, while the steps below divide by the texture's size, since they are texture
    // coordinates.
    tilesetColumns = texture->rawWidth / tileW;
    tilesetRows = texture->rawHeight / tileH;
    stepU = double(tileW) / texture->width;
    stepV = double(tileH) / texture->height;

    rows = unsigned(mapRows.size());
    columns = 0;
    // The widest row sets the columns; cells missing from shorter rows are filled with 0 below.
    for (const auto& row : mapRows)
        columns = std::max(columns, unsigned(row.size()));

    // A map under two views long becomes one segment, a longer one gets segments of one view. With
    // a view of 640 and tiles of 16, 40 fit: 70 cells make one segment of 70, 210 cells make
    // segments of 40. The minimum of 1 keeps the divisions below valid for an empty map or a tile
    // larger than the view.
    auto automatic = [](unsigned cells, unsigned view, unsigned tile) {
        const unsigned inView = view / tile;
        return std::max(1u, cells < 2 * inView ? cells : inView);
    };
    segmentWidth = segmentW < 0 ? automatic(columns, Zo::viewWidth, tileW) : unsigned(segmentW);
    segmentHeight = segmentH < 0 ? automatic(rows, Zo::viewHeight, tileH) : unsigned(segmentH);
    // Rounds up, so that a partial segment gets its place: 210 cells in segments of 40 make 6.
    segmentColumns = (columns + segmentWidth - 1) / segmentWidth;
    segmentRows = (rows + segmentHeight - 1) / segmentHeight;
    for (auto& segment : segments)
        segment->dispose();
    segments.clear();
    for (unsigned sr = 0; sr < segmentRows; ++sr) {
        for (unsigned sc = 0; sc < segmentColumns; ++sc) {
            // The last segment takes what is left over, 210 % 40 = 10 cells, or a full segment
            // when nothing is.
            const unsigned w = sc + 1 == segmentColumns && columns % segmentWidth ? columns % segmentWidth : segmentWidth;
            const unsigned h = sr + 1 == segmentRows && rows % segmentHeight ? rows % segmentHeight : segmentHeight;
            // Stored row by row, the order segmentOf and draw count on.
            segments.push_back(std::make_unique<ZoTilemapSegment>(w, h));
        }
    }

    data.clear();
    data.reserve(size_t(columns) * rows);
    for (unsigned row = 0; row < rows; ++row) {
        for (unsigned col = 0; col < columns; ++col) {
            const uint32_t value = col < mapRows[row].size() ? readValue(mapRows[row][col]) : 0;
            data.push_back(value);
            // An empty cell gets no quad, so hasQuad later tells whether a cell is filled.
            if (value == 0)
                continue;
            unsigned cell = 0;
            ZoTilemapSegment& segment = segmentOf(col, row, cell);
            float u = 0, v = 0;
            frameOf(value, u, v);
            // Positions are relative to the map's corner; the matrix in draw adds the map's own
            // place.
            segment.addQuad(cell, float(col * double(tileW)), float(row * double(tileH)), float(tileW), float(tileH), u,
                            v, float(stepU), float(stepV));
        }
    }
    width = double(columns) * tileW;
    height = double(rows) * tileH;

    // Null when no shared pointer owns the map yet, as during construction; the tiles then have no
    // map to refer to.
    const auto self = std::dynamic_pointer_cast<ZoTilemap>(weak_from_this().lock());
    // Slot 0 stays null, so that a cell value serves directly as the index into tiles.
    tiles.assign(1, nullptr);
    const size_t count = size_t(tilesetColumns) * tilesetRows;
    tiles.reserve(count + 1);
    for (size_t i = 1; i <= count; ++i) {
        auto tile = std::make_shared<ZoTile>(self, uint32_t(i), tileW, tileH);
        // With a solid index of 3, tiles 1 and 2 let entities through and those from 3 up block on
        // all sides.
        tile->collision = i >= solidIndex ? ANY : NONE;
        tiles.push_back(std::move(tile));
    }
    return *this;
}

// Changes the picture alone. Tileset columns and texture steps are worked out in build, so a
// picture of another size needs a new build.
ZoTilemap& ZoTilemap::setGraphic(const std::shared_ptr<const ZoEmbeddedImage>& graphic)
{
    // Kept where a lost context is repaired in place, as every model keeps its pictures.
    texture = ZoCache::texture(graphic, Zo::needsHandleLostContext());
    return *this;
}

void ZoTilemap::frameOf(uint32_t index, float& u, float& v) const
{
    // A tileset narrower than one tile has no columns; its frames all lie in the first column.
    const uint32_t perRow = std::max(1u, tilesetColumns);
    // The index must be at least 1, as 0 would wrap around. With 8 columns, index 10 gives t = 9:
    // second column, second row.
    const uint32_t t = index - 1;
    u = float((t % perRow) * stepU);
    v = float((t / perRow) * stepV);
}

ZoTilemapSegment& ZoTilemap::segmentOf(unsigned col, unsigned row, unsigned& cell) const
{
    // The caller must have made sure that the cell lies on the map.
    ZoTilemapSegment& segment = *segments[size_t(row / segmentHeight) * segmentColumns + col / segmentWidth];
    // Uses the segment's own width, because the last column of segments may be narrower. With
    // segments of 40 on 210 columns, column 205 of row 3 lies in a segment 10 wide, at cell 3 * 10
    // + 5 = 35.
    cell = (row % segmentHeight) * segment.width + col % segmentWidth;
    return segment;
}

void ZoTilemap::draw()
{
    plat::GpuContext* gpu = Zo::context();
    if (!gpu || !texture || segments.empty())
        return;
    double cx = 0, cy = 0;
    cameraTerm(cx, cy);
    matrix.identity();
    matrix.appendScale(scale.x, scale.y);
    // Rounding to whole pixels keeps neighbouring texels from showing at tile edges; the small
    // addition settles values just under a half.
    matrix.appendTranslation(ZoNumber::rounded(x - cx + EPSILON), ZoNumber::rounded(y - cy + EPSILON));
    matrix.append(projection());
    colorTransform = {float(colorComponent.red), float(colorComponent.green), float(colorComponent.blue),
                      float(colorComponent.alpha)};

    bindProgramAndBlend(*gpu);
    // Set after the bind so that it replaces the blend chosen there.
    gpu->setBlend(ZoBlendMode::BLEND.source, ZoBlendMode::BLEND.destination);
    const ZoShader& s = *shader;
    gpu->bindTexture(0, texture->texture, s.filter);
    float mvp[16];
    matrix.copyTo(mvp);
    gpu->setUniformMatrix4(s.uMvp, mvp);
    gpu->setUniform4(s.uCol, colorTransform.data());

    const ZoCamera* camera = Zo::camera();
    const double camX = camera ? camera->position.x : 0, camY = camera ? camera->position.y : 0;
    const double spanX = double(tileWidth) * segmentWidth, spanY = double(tileHeight) * segmentHeight;
    // With segments 640 pixels wide, a view of 640 and the camera 700 past the map's left edge,
    // columns 1 to 2 are drawn: 700 / 640 and 1340 / 640, rounded down.
    const long firstCol = cellOf((camX - x) / spanX, segmentColumns);
    const long lastCol = cellOf((camX + Zo::viewWidth - x) / spanX, segmentColumns);
    const long firstRow = cellOf((camY - y) / spanY, segmentRows);
    const long lastRow = cellOf((camY + Zo::viewHeight - y) / spanY, segmentRows);
    for (long sc = std::max(0L, firstCol); sc <= std::min(lastCol, long(segmentColumns) - 1); ++sc)
        for (long sr = std::max(0L, firstRow); sr <= std::min(lastRow, long(segmentRows) - 1); ++sr)
            segments[size_t(sr) * segmentColumns + size_t(sc)]->draw(*gpu, s.aPos, s.aUv);
}

// Offers a tile that blocks on some sides to the callback, for one axis. If the entity is not
// moving against the blocking side, the tile is offered one tile length further out; otherwise it
// stays on its cell. When no side applies, the callback is not called and the answer is false.
bool ZoTilemap::offerSide(ZoEntity& target, ZoTile& tile, const OverlapCallback& callback, bool horizontal)
{
    const uint32_t ahead = horizontal ? RIGHT : DOWN;
    const uint32_t behind = horizontal ? LEFT : UP;
    const double size = horizontal ? tileWidth : tileHeight;
    double& pos = horizontal ? tile.x : tile.y;
    double& prevPos = horizontal ? tile.previous.x : tile.previous.y;
    const double targetPos = horizontal ? target.x : target.y;
    const double targetPrev = horizontal ? target.previous.x : target.previous.y;
    const double targetSize = horizontal ? target.width : target.height;
    const double home = pos;
    double shift = 0;
    // A one-way side also needs the entity to have been beyond it before the move: a tile 16 wide
    // at 32 that blocks on its right needs a previous x of at least 48. The far side is tried
    // first, the near one only if this test fails.
    if ((tile.collision & ahead) && (!tile.oneWay || targetPrev + EPSILON >= home + size)) {
        if (targetPos >= targetPrev)
            shift = size;
    } else if ((tile.collision & behind) && (!tile.oneWay || targetPrev + targetSize - EPSILON <= home)) {
        // A one-way tile is not moved up out of the way of a rising entity.
        if (targetPos <= targetPrev && (horizontal || !tile.oneWay))
            shift = -size;
    } else {
        return false;
    }
    // Moving the previous position along keeps the tile from seeming to have moved by itself. Both
    // are put back afterwards, as the second axis starts from the cell's place.
    pos = prevPos = home + shift;
    const bool answer = callback(target, tile);
    pos = prevPos = home;
    return answer;
}

bool ZoTilemap::overlap(ZoEntity& target, const OverlapCallback& callback, bool collide)
{
    if (columns == 0 || rows == 0)
        return false;
    // The box covers the whole way from the previous position to the present one, so a fast entity
    // cannot jump over a cell: from x 10 to 50 with width 16 it spans 10 to 66.
    const double left = std::min(target.x, target.previous.x);
    const double top = std::min(target.y, target.previous.y);
    const double boxWidth = std::abs(target.x - target.previous.x) + target.width;
    const double boxHeight = std::abs(target.y - target.previous.y) + target.height;
    const long firstCol = std::max(0L, cellOf((left - x) / tileWidth, columns));
    // The epsilon keeps an entity that just touches a border out of the next cell: a right edge at
    // exactly 16 with tiles of 16 still ends in cell 0.
    const long lastCol = std::min(long(columns) - 1, cellOf((left + boxWidth - x - EPSILON) / tileWidth, columns));
    const long firstRow = std::max(0L, cellOf((top - y) / tileHeight, rows));
    const long lastRow = std::min(long(rows) - 1, cellOf((top + boxHeight - y - EPSILON) / tileHeight, rows));
    bool result = false;
    for (long col = firstCol; col <= lastCol; ++col) {
        for (long row = firstRow; row <= lastRow; ++row) {
            const uint32_t index = data[size_t(row) * columns + size_t(col)];
            // Held for the calls: a callback may rebuild the map.
            const std::shared_ptr<ZoTile> tile = getTile(index);
            // Empty cells and numbers beyond the tileset have no tile and are passed over.
            if (!tile)
                continue;
            // One tile object serves all cells of its index, so it has to be placed anew for each
            // cell.
            tile->x = tile->previous.x = x + double(col) * tileWidth;
            tile->y = tile->previous.y = y + double(row) * tileHeight;
            if (!collide) {
                // Without collide, the presence of a tile is enough, even one that blocks no side.
                result = true;
            } else if (tile->collision != NONE && callback) {
                if (tile->collision == ANY) {
                    // The call stands left of the ||, so it is made for later tiles too once the
                    // result is true.
                    result = callback(target, *tile) || result;
                } else {
                    result = offerSide(target, *tile, callback, true) || result;
                    result = offerSide(target, *tile, callback, false) || result;
                }
            }
            if (tile->callback) {
                // Called through a copy, so that the callback may replace or clear itself while it
                // runs. It is called whatever collide and the result are.
                const ZoTile::Callback own = tile->callback;
                own(*tile, target);
            }
        }
    }
    return result;
}

std::shared_ptr<ZoTile> ZoTilemap::getTile(uint32_t id) const
{
    return id != 0 && id < tiles.size() ? tiles[id] : nullptr;
}

std::vector<std::shared_ptr<ZoTile>> ZoTilemap::getTiles(const std::vector<uint32_t>& ids) const
{
    std::vector<std::shared_ptr<ZoTile>> result;
    result.reserve(ids.size());
    // Unknown ids give null entries, which keeps the result in step with ids.
    for (uint32_t id : ids)
        result.push_back(getTile(id));
    return result;
}

void ZoTilemap::checkBounds(unsigned col, unsigned row) const
{
    if (col >= columns || row >= rows)
        throw std::out_of_range("Tile location (" + std::to_string(col) + "," + std::to_string(row) +
                                ") is out of bounds");
}

std::shared_ptr<ZoTile> ZoTilemap::getTileAt(unsigned col, unsigned row) const
{
    return getTile(getTileIndexAt(col, row));
}

uint32_t ZoTilemap::getTileIndexAt(unsigned col, unsigned row) const
{
    checkBounds(col, row);
    return data[size_t(row) * columns + col];
}

std::shared_ptr<ZoTile> ZoTilemap::getTileAtPixelCoordinates(unsigned px, unsigned py) const
{
    // Pixels count from the map's corner, not from the world's: with tiles of 16, px 35 is column
    // 2. The tile sizes must have been set by a build.
    return getTileAt(px / tileWidth, py / tileHeight);
}

void ZoTilemap::setTileAt(unsigned col, unsigned row, uint32_t index)
{
    if (index == 0) {
        removeTileAt(col, row);
        return;
    }
    checkBounds(col, row);
    unsigned cell = 0;
    ZoTilemapSegment& segment = segmentOf(col, row, cell);
    data[size_t(row) * columns + col] = index;
    float u = 0, v = 0;
    frameOf(index, u, v);
    // A filled cell keeps its quad and position and just gets a new frame; an empty one needs a
    // quad first.
    if (segment.hasQuad(cell))
        segment.setFrame(cell, u, v, float(stepU), float(stepV));
    else
        segment.addQuad(cell, float(col * double(tileWidth)), float(row * double(tileHeight)), float(tileWidth),
                        float(tileHeight), u, v, float(stepU), float(stepV));
}

void ZoTilemap::removeTileAt(unsigned col, unsigned row)
{
    checkBounds(col, row);
    unsigned cell = 0;
    ZoTilemapSegment& segment = segmentOf(col, row, cell);
    // No quad means that the cell value is already 0.
    if (!segment.hasQuad(cell))
        return;
    segment.removeQuad(cell);
    data[size_t(row) * columns + col] = 0;
}

void ZoTilemap::resetOnLostContext()
{
    ZoModel::resetOnLostContext();
    // The cell values and quads stay as they are, so the map needs no new build here.
    for (auto& segment : segments)
        segment->dirty = true;
}

void ZoTilemap::dispose()
{
    if (disposed)
        return;
    for (auto& segment : segments)
        segment->dispose();
    for (auto& tile : tiles)
        if (tile)
            tile->dispose();
    ZoModel::dispose();
}

} // namespace zokr
