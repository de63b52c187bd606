// A spatial hash over the world rectangle: targets sit in every cell their box covers, and each
// source is tested only against the targets of its own cells. Tilemaps cannot take part.
#pragma once

#include "zokr/collision/ZoCollisionGroup.h"

#include <vector>

namespace zokr {

class ZoGrid : public ZoCollisionGroup {
public:
    // Fails with "World width and height cannot be 0." when either size is 0.
    ZoGrid(unsigned worldWidth, unsigned worldHeight, unsigned columns = 10, unsigned rows = 10);

    EntityList sourceList;
    // Bucket index = row * columns + column.
    std::vector<EntityList> grid;
    unsigned cellWidth;
    unsigned cellHeight;
    const unsigned columns;
    const unsigned rows;

    void build(const std::shared_ptr<ZoEntity>& source, const std::shared_ptr<ZoEntity>& target) override;
    // A pair that shares several cells is tested, and reported, once per shared cell.
    bool overlap() override;
    bool collide() override;
    void reset() override;

private:
    struct Span {
        unsigned first = 0;
        unsigned end = 0;
    };
    // The cells the current box covers on one axis; an entity outside the world covers none.
    static Span span(double position, double size, unsigned cell, unsigned count);
    template <class Visit> void forEachCell(const ZoEntity& entity, Visit visit);
    bool overlapBucket(ZoEntity& source, const EntityList& bucket);
};

} // namespace zokr
