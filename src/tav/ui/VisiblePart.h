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

// Below this alpha a caption's pixel is the fringe of its glow, not part of a letter.
constexpr uint8_t LETTER_ALPHA = 0x40;

// The smallest rectangle holding every pixel of the picture at least `minAlpha` opaque (by default
// every one not fully transparent); an empty one when there is none. With LETTER_ALPHA, where a
// caption picture's letters stand within its clear margin.
plat::PixelRect visibleRect(const plat::Bitmap& picture, uint8_t minAlpha = 1);

// `sprite` shows `picture` as if its top left lay at (x, y): it holds the visible part and lies
// where that part lies.
void loadVisiblePart(zokr::ZoSprite& sprite, const plat::Bitmap& picture, double x = 0, double y = 0);

} // namespace tav
