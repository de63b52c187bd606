/*
 * Shows a picture at a chosen size in one of two ways. Without a grid, a size is kept as two scale
 * factors that are applied only in render. With a grid, the picture is cut into nine cells and
 * redrawn at the new size, the corners keeping their pixels while the rest stretches. Each redraw
 * starts from the untouched source_, so repeated resizing does not add up losses; shown_ holds the
 * latest result.
 */
#include "tav/ui/ScaledBitmap.h"

#include "tav/ui/UiPorts.h"
#include "zokr/ZoLogger.h"

#include "zokr/util/ZoNumber.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace tav {

ScaledBitmap::ScaledBitmap(const plat::Bitmap& picture, std::string pixelAlignment, bool smoothing)
    : source_(picture)
    , shown_(picture)
    , pixelAlignment_(std::move(pixelAlignment))
    , smoothing_(smoothing)
{
}

bool ScaledBitmap::fits(const plat::PixelRect& grid, const plat::Bitmap& source) const
{
    // The grid may touch the far edges: x 10 with width 20 fits a picture 30 wide.
    return grid.x + grid.width <= source.width() && grid.y + grid.height <= source.height();
}

void ScaledBitmap::setScale9Grid(const std::optional<plat::PixelRect>& grid)
{
    auto same = [](const plat::PixelRect& a, const plat::PixelRect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    if (grid_.has_value() == grid.has_value() && (!grid || same(*grid_, *grid)))
        return;
    if (!grid) {
        // Read before the grid goes, since the size on view is to survive: a 30 px picture
        // stretched to 90 by its grid goes on as the plain source with a factor of 3.
        const double w = width();
        const double h = height();
        grid_.reset();
        shown_ = source_;
        scaleX_ = scaleY_ = 1;
        setSize(w, h);
        return;
    }
    // Checked before any member changes, so after the throw the former grid and picture still
    // stand.
    if (!fits(*grid, source_))
        throw std::invalid_argument("");
    grid_ = *grid;
    // redraw reads grid_, so the grid is set first. The current size goes into the pixels, and the
    // factors must then return to 1 or it would be applied twice.
    redraw(width(), height());
    scaleX_ = scaleY_ = 1;
}

void ScaledBitmap::setSize(double w, double h)
{
    if (!grid_) {
        // A picture 50 wide set to 200 gets a factor of 4; an empty one gets 1, which avoids
        // dividing by zero.
        scaleX_ = shown_.width() > 0 ? w / shown_.width() : 1;
        scaleY_ = shown_.height() > 0 ? h / shown_.height() : 1;
        return;
    }
    // The borders are never squeezed: a source 30 wide with a grid 10 wide stops at 20, where the
    // middle column vanishes.
    w = std::max(w, double(source_.width() - grid_->width));
    h = std::max(h, double(source_.height() - grid_->height));
    redraw(w, h);
}

void ScaledBitmap::setWidth(double w)
{
    if (w != width())
        setSize(w, height());
}

void ScaledBitmap::setHeight(double h)
{
    if (h != height())
        setSize(width(), h);
}

void ScaledBitmap::setDisplayScale(double sx, double sy)
{
    scaleX_ = sx;
    scaleY_ = sy;
}

void ScaledBitmap::setBitmapData(const plat::Bitmap& picture)
{
    source_ = picture;
    // A grid that still fits is kept and the new picture appears at its own size; otherwise the
    // grid is dropped along with the factors.
    if (grid_ && fits(*grid_, source_)) {
        redraw(source_.width(), source_.height());
        return;
    }
    if (grid_) {
        grid_.reset();
        scaleX_ = scaleY_ = 1;
    }
    // If there was no grid before, the factors stay, so the new picture keeps the old scale rather
    // than the old size.
    shown_ = source_;
}

plat::Bitmap ScaledBitmap::render() const
{
    if (scaleX_ == 1 && scaleY_ == 1)
        return shown_;
    const int w = std::max(1, int(zokr::ZoNumber::toUint32(width())));
    const int h = std::max(1, int(zokr::ZoNumber::toUint32(height())));
    plat::Bitmap out(w, h);
    plat::DrawOptions options;
    options.smoothing = smoothing_;
    out.draw(shown_, plat::Matrix2D::scaling(scaleX_, scaleY_), options);
    return out;
}

void ScaledBitmap::redraw(double w, double h)
{
    const int dw = int(zokr::ZoNumber::toUint32(std::max(0.0, w)));
    const int dh = int(zokr::ZoNumber::toUint32(std::max(0.0, h)));
    const plat::PixelRect& g = *grid_;
    const int sw = source_.width();
    const int sh = source_.height();
    // Cell edges along each axis, far borders measured from the far end. A source 30 wide with
    // grid x 10 and width 10, drawn 100 wide, has source edges 0, 10, 20, 30 and target edges 0,
    // 10, 90, 100, so only the middle stretches, from 10 to 80.
    const std::array<int, 4> srcX{0, g.x, g.x + g.width, sw};
    const std::array<int, 4> srcY{0, g.y, g.y + g.height, sh};
    const std::array<int, 4> dstX{0, g.x, dw - (sw - (g.x + g.width)), dw};
    const std::array<int, 4> dstY{0, g.y, dh - (sh - (g.y + g.height)), dh};

    plat::Bitmap next(dw, dh);
    plat::DrawOptions options;
    options.smoothing = smoothing_;
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row) {
            const int sCellW = srcX[col + 1] - srcX[col];
            const int sCellH = srcY[row + 1] - srcY[row];
            const int dCellW = dstX[col + 1] - dstX[col];
            const int dCellH = dstY[row + 1] - dstY[row];
            // A cell without source pixels (a border or centre of zero size) has nothing to stretch.
            if (sCellW <= 0 || sCellH <= 0 || dCellW <= 0 || dCellH <= 0)
                continue;
            const double fx = double(dCellW) / sCellW;
            const double fy = double(dCellH) / sCellH;
            // The shift makes the cell's source edge land on its target edge: in that example fx
            // is 8 and the shift 10 - 8 * 10 = -70, taking 10 to 10 and 20 to 90.
            plat::Matrix2D m(fx, 0, 0, fy, dstX[col] - fx * srcX[col], dstY[row] - fy * srcY[row]);
            // The matrix maps the whole source, so without the clip each cell would paint over its
            // neighbours.
            options.clip = plat::PixelRect{dstX[col], dstY[row], dCellW, dCellH};
            next.draw(source_, m, options);
        }
    }
    shown_ = std::move(next);
    ++redraws_;
}

// A grid reaching past the image throws std::invalid_argument from setScale9Grid, and a size below
// the borders is raised to them, so the result can be larger than asked.
plat::Bitmap ScaledBitmap::createScale9GridBitmapData(const plat::Bitmap& image, int gridX, int gridY, int gridW, int gridH,
                                                double width, double height)
{
    ScaledBitmap scaled(image);
    scaled.setScale9Grid(plat::PixelRect{gridX, gridY, gridW, gridH});
    scaled.setSize(width, height);
    return scaled.bitmapData();
}

plat::Bitmap ScaledBitmap::createScale9GridBitmapData(const std::string& builtInImage, int gridX, int gridY, int gridW,
                                                int gridH, double width, double height)
{
    const std::optional<plat::Bitmap> image = UiPorts::assetSource().readBuiltIn(builtInImage);
    // A missing picture gives an empty bitmap and a log line, so callers must be ready for zero
    // size.
    if (!image) {
        zokr::ZoLogger::writeDebugLog("ScaledBitmap: no built-in picture \"" + builtInImage + "\"");
        return plat::Bitmap{};
    }
    return createScale9GridBitmapData(*image, gridX, gridY, gridW, gridH, width, height);
}

plat::Bitmap ScaledBitmap::byFactor(const plat::Bitmap& picture, double factor)
{
    // Fractions are cut off, but never below one pixel: 15 at a factor of 0.5 gives 7, and 1 stays
    // 1.
    return picture.scaled(std::max(1, int(picture.width() * factor)), std::max(1, int(picture.height() * factor)));
}

} // namespace tav
