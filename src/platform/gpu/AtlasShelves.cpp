/*
 * Divides a square texture into horizontal shelves, each holding a row of equal slots, and builds
 * the bordered pixels that go into them. take hands out the corner of a slot, border included, and
 * release needs that same corner to free it. Shelves are never removed or resized, so a freed slot
 * only serves a later request of exactly its size.
 */
#include "platform/gpu/AtlasShelves.h"

#include <algorithm>
#include <cstring>

namespace plat {

AtlasShelves::AtlasShelves(unsigned size, unsigned border)
    : size_(size)
    , border_(border)
{
}

bool AtlasShelves::take(unsigned width, unsigned height, unsigned& x, unsigned& y)
{
    const unsigned slotWidth = width + 2 * border_, slotHeight = height + 2 * border_;
    for (Shelf& shelf : shelves_) {
        if (shelf.width != width || shelf.height != height)
            continue;
        const auto free = std::find(shelf.used.begin(), shelf.used.end(), false);
        if (free == shelf.used.end())
            continue;
        *free = true;
        x = unsigned(free - shelf.used.begin()) * slotWidth;
        y = shelf.y;
        return true;
    }
    // Reached when no shelf of this size has a free slot. On failure x and y are left untouched.
    if (nextShelf_ + slotHeight > size_ || slotWidth > size_)
        return false;
    // As many slots as fit across: with size 1024 and border 1, a width of 128 takes 130 texels,
    // giving 7 slots at x = 0, 130, 260 and so on.
    Shelf& shelf = shelves_.emplace_back(Shelf{width, height, nextShelf_, std::vector<bool>(size_ / slotWidth, false)});
    nextShelf_ += slotHeight;
    shelf.used[0] = true;
    x = 0;
    y = shelf.y;
    return true;
}

void AtlasShelves::release(unsigned x, unsigned y)
{
    for (Shelf& shelf : shelves_) {
        if (shelf.y != y)
            continue;
        // Each shelf starts at a different y, so y finds the shelf and the division finds the
        // slot: x = 130 with slots 130 wide is slot 1.
        const size_t slot = x / (shelf.width + 2 * border_);
        if (slot < shelf.used.size())
            shelf.used[slot] = false;
        return;
    }
}

size_t AtlasShelves::slotsInUse() const
{
    size_t used = 0;
    for (const Shelf& shelf : shelves_)
        used += size_t(std::count(shelf.used.begin(), shelf.used.end(), true));
    return used;
}

std::vector<uint8_t> AtlasShelves::bordered(const Bitmap& picture, unsigned width, unsigned height, unsigned border)
{
    const int w = int(width), h = int(height), b = int(border);
    Bitmap slot(w + 2 * b, h + 2 * b);
    slot.copyPixels(picture, picture.rect(), b, b);
    for (int row = b; row < b + h; ++row) {
        uint8_t* line = slot.row(row);
        for (int k = 0; k < b; ++k) {
            // Repeats the row's first and last texel outwards: with w = 3 and b = 1, texel 1 is
            // copied to 0 and texel 3 to 4.
            std::memcpy(line + size_t(k) * 4, line + size_t(b) * 4, 4);
            std::memcpy(line + size_t(b + w + k) * 4, line + size_t(b + w - 1) * 4, 4);
        }
    }
    const size_t rowBytes = size_t(w + 2 * b) * 4;
    for (int k = 0; k < b; ++k) {
        // Must follow the sideways pass: the rows copied here already have their side borders,
        // which fills the corners too.
        std::memcpy(slot.row(k), slot.row(b), rowBytes);
        std::memcpy(slot.row(b + h + k), slot.row(b + h - 1), rowBytes);
    }
    return slot.premultiplied();
}

} // namespace plat
