// A picture composed over the whole canvas with a few things on it, shown by its visible part
// alone: a software rasteriser blends every pixel a sprite covers, the transparent ones too, and
// a transparent pixel leaves what lies under it as it was.
#pragma once

#include "platform/bitmap/Bitmap.h"

#include <memory>

namespace zokr {
class ZoSprite;
}

namespace tav {

// The smallest rectangle holding every pixel of the picture that is not fully transparent; an
// empty one when there is none.
plat::PixelRect visibleRect(const plat::Bitmap& picture);

// `sprite` shows `picture` as if its top left lay at (x, y): it holds the visible part and lies
// where that part lies.
void loadVisiblePart(zokr::ZoSprite& sprite, const plat::Bitmap& picture, double x = 0, double y = 0);

} // namespace tav
