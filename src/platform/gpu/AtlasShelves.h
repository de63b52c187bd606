// How small pictures share a square texture page: the page is cut into shelves, each a row of
// equal slots for one slot size (plus a border on every side), and a slot is used again by the
// next picture of its size once its picture is gone. A picture lies in its slot with a border that
// repeats its edge, so linear sampling at the edge reads what clamping at the edge of a texture of
// its own would.
#pragma once

#include "platform/bitmap/Bitmap.h"

#include <cstddef>
#include <vector>

namespace plat {

class AtlasShelves {
public:
    AtlasShelves(unsigned size, unsigned border);

    // A free slot for a picture of this size (border not included); x, y is the slot's top-left,
    // where its border starts. False when the page has no room left for it.
    bool take(unsigned width, unsigned height, unsigned& x, unsigned& y);
    // The slot taken at x, y is free again.
    void release(unsigned x, unsigned y);
    size_t slotsInUse() const;

    // What a slot of width x height holds for the picture (at most that size, at its top-left on
    // transparent black): the slot's area and a border around it repeating its edge, corners
    // included, premultiplied and ready to upload at the slot's top-left.
    static std::vector<uint8_t> bordered(const Bitmap& picture, unsigned width, unsigned height, unsigned border);

private:
    struct Shelf {
        unsigned width, height, y;
        std::vector<bool> used;
    };
    unsigned size_;
    unsigned border_;
    std::vector<Shelf> shelves_;
    unsigned nextShelf_ = 0;
};

} // namespace plat
