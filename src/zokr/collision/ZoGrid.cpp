/*
 * Sorts targets into the buckets of a fixed grid, then looks up each source's cells and tests it
 * against those buckets alone. Targets and sources go through the same cell calculation, which is
 * what lets them find each other. Buckets are filled by the build step and are not updated as
 * entities move, so the grid has to be reset and built again to follow them.
 */
#include "zokr/collision/ZoGrid.h"

#include "zokr/tilemap/ZoTilemap.h"

#include <cmath>
#include <stdexcept>

namespace zokr {

namespace {

// Runs on the flattened list, so a tilemap nested inside a group is found too.
void refuseTilemaps(const ZoCollisionGroup::EntityList& list)
{
    for (const auto& entity : list)
        if (dynamic_cast<const ZoTilemap*>(entity.get()))
            throw std::invalid_argument("Cannot use Spacial Hashing with a tilemap. Use ZoCollider instead.");
}

} // namespace

ZoGrid::ZoGrid(unsigned worldWidth, unsigned worldHeight, unsigned columnCount, unsigned rowCount)
    : columns(columnCount), rows(rowCount)
{
    if (worldWidth == 0 || worldHeight == 0)
        throw std::invalid_argument("World width and height cannot be 0.");
    // A grid without cells would divide by zero.
    if (columns == 0 || rows == 0)
        throw std::invalid_argument("Grid columns and rows cannot be 0.");
    // Integer division rounds down: a width of 105 over 10 columns gives cells 10 wide.
    cellWidth = worldWidth / columns;
    cellHeight = worldHeight / rows;
    grid.resize(size_t(columns) * rows);
}

// The end is exclusive. Position 95 and size 20 with cells of 50 give 1.9 to 2.3, so first is 1
// and end is 3; a box ending exactly at 100 stops at cell 1.
ZoGrid::Span ZoGrid::span(double position, double size, unsigned cell, unsigned count)
{
    Span result;
    // A world narrower than its cell count has cells of size 0, which hold nothing.
    if (cell == 0)
        return result;
    const double start = position / cell;
    const double limit = (position + size) / cell;
    // Written as a negation so that a NaN limit is turned away as well.
    if (!(limit > 0) || std::isnan(start))
        return result;
    // Clamped before the cast, because converting a negative or too large double to unsigned is
    // undefined.
    result.first = start <= 0 ? 0 : start >= count ? count : unsigned(start);
    // Cells c with c < limit and c < count.
    result.end = limit >= count ? count : unsigned(std::ceil(limit));
    if (result.end < result.first)
        result.end = result.first;
    return result;
}

template <class Visit> void ZoGrid::forEachCell(const ZoEntity& entity, Visit visit)
{
    const Span cols = span(entity.x, entity.width, cellWidth, columns);
    const Span rws = span(entity.y, entity.height, cellHeight, rows);
    for (unsigned col = cols.first; col < cols.end; ++col)
        for (unsigned row = rws.first; row < rws.end; ++row)
            visit(size_t(row) * columns + col);
}

void ZoGrid::build(const std::shared_ptr<ZoEntity>& source, const std::shared_ptr<ZoEntity>& target)
{
    addAll(source, sourceList);
    refuseTilemaps(sourceList);
    EntityList targets;
    addAll(target, targets);
    // Checked before any bucket is filled, so a refused target list leaves the grid as it was.
    refuseTilemaps(targets);
    for (const auto& entity : targets)
        forEachCell(*entity, [&](size_t cell) { grid[cell].push_back(entity); });
}

bool ZoGrid::overlapBucket(ZoEntity& source, const EntityList& bucket)
{
    sweptFrame(source, sourceFrame);
    bool result = false;
    for (size_t i = 0; i < bucket.size(); ++i) {
        const std::shared_ptr<ZoEntity> target = bucket[i];
        if (!target->active || !target->exists || target.get() == &source)
            continue;
        ++comparisons;
        sweptFrame(*target, targetFrame);
        if (!framesOverlap(sourceFrame, targetFrame))
            continue;
        if (callback)
            callback(source, *target);
        result = true;
    }
    return result;
}

bool ZoGrid::overlap()
{
    bool result = false;
    // By index, with the size read again each time, because a callback may change the list; the
    // owning copy below keeps the source alive meanwhile.
    for (size_t i = 0; i < sourceList.size(); ++i) {
        const std::shared_ptr<ZoEntity> source = sourceList[i];
        // The bucket is copied: a callback may reset or refill the grid.
        forEachCell(*source, [&](size_t cell) {
            const EntityList bucket = grid[cell];
            if (overlapBucket(*source, bucket))
                result = true;
        });
    }
    return result;
}

bool ZoGrid::collide()
{
    bool result = false;
    for (size_t i = 0; i < sourceList.size(); ++i) {
        const std::shared_ptr<ZoEntity> source = sourceList[i];
        // The cell range is fixed before the first visit, so a push out of one target does not
        // change which cells are searched.
        forEachCell(*source, [&](size_t cell) {
            const EntityList bucket = grid[cell];
            if (collideWith(*source, bucket))
                result = true;
        });
    }
    return result;
}

void ZoGrid::reset()
{
    ZoCollisionGroup::reset();
    sourceList.clear();
    // Empties the buckets but keeps their number, which the cell index relies on.
    for (auto& bucket : grid)
        bucket.clear();
}

} // namespace zokr
