/*
 * Scans a picture's alpha bytes for the bounds of what shows, then gives a sprite that cut-out
 * alone, moved by the margin cut off.
 */
#include "tav/ui/VisiblePart.h"

#include "zokr/ZoSprite.h"

#include <algorithm>

namespace tav {

plat::PixelRect visibleRect(const plat::Bitmap& picture, uint8_t minAlpha)
{
    // The bounds start inside out, so the first pixel found sets all four; right stays -1 when
    // none is found.
    int left = picture.width(), top = picture.height(), right = -1, bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        const uint8_t* row = picture.row(y);
        for (int x = 0; x < picture.width(); ++x)
            if (row[x * 4 + 3] >= minAlpha) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
    }
    if (right < 0)
        return {0, 0, 0, 0};
    // Both edges are inclusive, hence the + 1: columns 3 to 7 are 5 wide.
    return {left, top, right - left + 1, bottom - top + 1};
}

void loadVisiblePart(zokr::ZoSprite& sprite, const plat::Bitmap& picture, double x, double y)
{
    const plat::PixelRect visible = visibleRect(picture);
    if (visible.empty()) {
        // Nothing to show: a transparent texel where the picture was.
        sprite.load(plat::Bitmap(1, 1));
        sprite.x = x;
        sprite.y = y;
        return;
    }
    sprite.load(picture.copyRect(visible));
    sprite.x = x + visible.x;
    sprite.y = y + visible.y;
}

} // namespace tav
