/*
 * Keeps one block of tiles as quads in plain arrays and mirrors them to the GPU lazily. Adding,
 * reframing or removing a quad edits the arrays and sets the dirty flag; the next draw with any
 * indices uploads both arrays whole. A slot ties a cell to its quad number n, whose vertices start
 * at float n * 16 and whose indices start at n * 6, so slots, vertices and indices must change
 * together.
 */
#include "zokr/tilemap/ZoTilemapSegment.h"

#include <array>

namespace zokr {

ZoTilemapSegment::ZoTilemapSegment(unsigned widthInCells, unsigned heightInCells)
    : width(widthInCells), height(heightInCells), slots(size_t(widthInCells) * heightInCells, -1)
{
}

ZoTilemapSegment::~ZoTilemapSegment() { releaseBuffers(); }

void ZoTilemapSegment::addQuad(unsigned cell, float px, float py, float tileWidth, float tileHeight, float u, float v,
                               float stepU, float stepV)
{
    // A vertex number, not a float offset: with two quads present the array holds 32 floats, so a
    // is 8.
    const uint32_t a = uint32_t(vertices.size() / ROW);
    slots[cell] = int32_t(quads++);
    // The triangles share the top-right to bottom-left edge but wind in opposite directions, so
    // back-face culling would drop one of them.
    for (uint32_t i : {a, a + 1, a + 2, a + 1, a + 2, a + 3})
        indices.push_back(i);
    const float right = px + tileWidth, bottom = py + tileHeight;
    vertices.insert(vertices.end(), {px, py, u, v, right, py, u + stepU, v, px, bottom, u, v + stepV, right, bottom,
                                     u + stepU, v + stepV});
    dirty = true;
}

void ZoTilemapSegment::setFrame(unsigned cell, float u, float v, float stepU, float stepV)
{
    const size_t first = size_t(slots[cell]) * 4 * ROW;
    const std::array<float, 8> uv{u, v, u + stepU, v, u, v + stepV, u + stepU, v + stepV};
    for (size_t corner = 0; corner < 4; ++corner) {
        vertices[first + corner * ROW + 2] = uv[corner * 2];
        vertices[first + corner * ROW + 3] = uv[corner * 2 + 1];
    }
    dirty = true;
}

void ZoTilemapSegment::removeQuad(unsigned cell)
{
    if (!hasQuad(cell))
        return;
    const uint32_t quad = uint32_t(slots[cell]);
    vertices.erase(vertices.begin() + long(quad) * 4 * ROW, vertices.begin() + long(quad + 1) * 4 * ROW);
    indices.erase(indices.begin() + long(quad) * 6, indices.begin() + long(quad + 1) * 6);
    // Closes the numbering gap: with quad 1 of 0 to 2 removed, slot value 2 becomes 1 and its
    // indices 8 to 11 become 4 to 7.
    for (int32_t& slot : slots)
        if (slot > int32_t(quad))
            --slot;
    for (size_t i = size_t(quad) * 6; i < indices.size(); ++i)
        indices[i] -= 4;
    slots[cell] = -1;
    --quads;
    dirty = true;
}

void ZoTilemapSegment::releaseBuffers()
{
    // Handles of a lost context are dead and are not deleted.
    if (owner_ && owner_->generation() == generation_) {
        if (indexBuffer_)
            owner_->deleteBuffer(indexBuffer_);
        if (vertexBuffer_)
            owner_->deleteBuffer(vertexBuffer_);
    }
    indexBuffer_ = {};
    vertexBuffer_ = {};
    owner_ = nullptr;
}

void ZoTilemapSegment::draw(plat::GpuContext& gpu, int positionLocation, int uvLocation)
{
    if (indices.empty())
        return;
    if (dirty || &gpu != owner_ || gpu.generation() != generation_) {
        // Must run before owner_ and generation_ change, because the old handles can be deleted
        // only through the context that made them.
        releaseBuffers();
        owner_ = &gpu;
        generation_ = gpu.generation();
        // 32-bit indices: an automatic segment can hold far more than 65,536 vertices.
        indexBuffer_ = gpu.createIndexBuffer32(indices);
        vertexBuffer_ = gpu.createVertexBuffer(vertices);
        triangles = unsigned(indices.size() / 3);
        dirty = false;
    }
    const std::array<plat::VertexAttribute, 2> layout{{{positionLocation, 2, 0}, {uvLocation, 2, 2}}};
    gpu.setVertexLayout(vertexBuffer_, ROW, layout);
    gpu.drawTriangles(indexBuffer_, 0, int(triangles), plat::IndexWidth::Bits32);
}

void ZoTilemapSegment::dispose()
{
    releaseBuffers();
    vertices.clear();
    indices.clear();
    quads = 0;
}

} // namespace zokr
