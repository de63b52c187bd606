/*
 * Gives a quad its bounds from the origin to its size; a zero, negative or NaN size leaves them
 * empty.
 */
#include "platform/displaylist/DisplayQuad.h"

namespace plat {

DisplayQuad::DisplayQuad(float width, float height, uint32_t argb) : width_(width), height_(height), argb_(argb) {}

DisplayRect DisplayQuad::localBounds() const
{
    DisplayRect r;
    if (!(width_ > 0) || !(height_ > 0))
        return r;
    r.include(0, 0);
    r.include(width_, height_);
    return r;
}

} // namespace plat
