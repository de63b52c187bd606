/*
 * Draws the gauge's face into a new bitmap for a given percent, the stretched back first and the
 * fill over it, both held as 9-slice pictures for the sprite's life.
 */
#include "tav/ui/RankGaugeSprite.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/GaugeFill.h"

#include "zokr/util/ZoNumber.h"

#include <algorithm>

namespace tav {

namespace {

constexpr double FILL_INSET = 7;

} // namespace

RankGaugeSprite::RankGaugeSprite(double w, double h)
    : GaugeBase(w, h)
    , back_(CommonUIDesc::builtIn("mat_rankgauge2")->bitmap)
    , fill_(CommonUIDesc::builtIn("rankgauge2")->bitmap)
{
    back_.setScale9Grid(plat::PixelRect{15, 14, 2, 1});
    fill_.setScale9Grid(plat::PixelRect{8, 7, 2, 1});
    back_.setSize(w, h);
    // Comes last, since drawing needs both grids and the back's size.
    drawAt(100);
}

plat::Bitmap RankGaugeSprite::face(double percent)
{
    const int w = std::max(1, zokr::ZoNumber::toInt32(width));
    const int h = std::max(1, zokr::ZoNumber::toInt32(height));
    plat::Bitmap canvas(w, h);
    canvas.draw(back_.bitmapData());
    // At width 200 and 50 percent the fill is (200 - 14) * 0.01 * 50 = 93 wide, starting 7 in.
    canvas.draw(GaugeFill::of(fill_, (width - 2 * FILL_INSET) * 0.01 * percent, height - 2 * FILL_INSET),
                plat::Matrix2D::translation(FILL_INSET, FILL_INSET));
    return canvas;
}

void RankGaugeSprite::dispose()
{
    back_.setBitmapData(plat::Bitmap());
    fill_.setBitmapData(plat::Bitmap());
    GaugeBase::dispose();
}

} // namespace tav
