// A block of a map's cells with its own geometry (four vertices and six 32-bit indices per drawn
// cell) and its own GPU buffers, uploaded again only after the block changed.
#pragma once

#include "platform/gpu/GpuContext.h"

#include <cstdint>
#include <vector>

namespace zokr {

class ZoTilemapSegment {
public:
    // Numbers per vertex: x, y, u, v.
    static constexpr unsigned ROW = 4;

    // The size in cells; segments of the last column or row may be smaller.
    ZoTilemapSegment(unsigned widthInCells, unsigned heightInCells);
    ~ZoTilemapSegment();
    ZoTilemapSegment(const ZoTilemapSegment&) = delete;
    ZoTilemapSegment& operator=(const ZoTilemapSegment&) = delete;

    const unsigned width;
    const unsigned height;
    // Positions in pixels from the map's top-left; per cell top-left, top-right, bottom-left, bottom-right.
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    // Per cell, in the segment's row-major order: its quad number, or -1 when empty.
    std::vector<int32_t> slots;
    uint32_t quads = 0;
    unsigned triangles = 0;
    bool dirty = true;

    // The quad of a cell that has none yet: a box at (px, py) showing the tileset frame at (u, v).
    void addQuad(unsigned cell, float px, float py, float tileWidth, float tileHeight, float u, float v, float stepU,
                 float stepV);
    // A new frame for a cell that has a quad.
    void setFrame(unsigned cell, float u, float v, float stepU, float stepV);
    // Takes a cell's quad out; the quads after it move down by one.
    void removeQuad(unsigned cell);
    bool hasQuad(unsigned cell) const { return cell < slots.size() && slots[cell] >= 0; }
    // Uploads when dirty, then draws with the bound program, whose position and texture-coordinate
    // attributes are at the given locations.
    void draw(plat::GpuContext& gpu, int positionLocation, int uvLocation);
    void dispose();

private:
    void releaseBuffers();

    plat::GpuContext* owner_ = nullptr;
    uint32_t generation_ = 0;
    plat::GpuBuffer indexBuffer_;
    plat::GpuBuffer vertexBuffer_;
};

} // namespace zokr
