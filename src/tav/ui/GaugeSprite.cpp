/*
 * Draws the face of a plain bar for the animation in GaugeBase: a background with a fill whose
 * width follows the percentage.
 */
#include "tav/ui/GaugeSprite.h"

#include "tav/ui/GaugeFill.h"

#include "zokr/util/ZoNumber.h"

#include <algorithm>

namespace tav {

GaugeSprite::GaugeSprite(double w, double h, int inset, uint32_t backColor, uint32_t fillColor)
    : GaugeBase(w, h)
    , inset_(inset)
    , backColor_(backColor)
    , fill_(plat::Bitmap(2, 2, fillColor))
{
    fill_.setScale9Grid(plat::PixelRect{1, 1, 1, 1});
    // Drawn here because face() is still pure virtual while the base constructor runs, and it
    // needs fill_ ready.
    drawAt(100);
}

plat::Bitmap GaugeSprite::face(double percent)
{
    const int w = std::max(1, zokr::ZoNumber::toInt32(width));
    const int h = std::max(1, zokr::ZoNumber::toInt32(height));
    plat::Bitmap canvas(w, h, backColor_);
    // Width 104 with inset 2 at 50 % gives a fill 50 wide.
    canvas.draw(GaugeFill::of(fill_, (width - 2 * inset_) * 0.01 * percent, height - 2 * inset_),
                plat::Matrix2D::translation(inset_, inset_));
    return canvas;
}

void GaugeSprite::dispose()
{
    fill_.setBitmapData(plat::Bitmap());
    GaugeBase::dispose();
}

} // namespace tav
