/*
 * Turns an anchor number, a size and offsets into a position inside a base box or the canvas. The
 * arithmetic lives in the LayoutBox overload of align(); the others copy their target into a box,
 * call it and write back the position alone, leaving the target's size untouched. iconScale() and
 * alignmentMovie() also change the size or display scale.
 */
#include "tav/ui/LayoutManager.h"

#include "platform/app/CanvasSize.h"
#include "tav/ui/ScaledBitmap.h"

#include "zokr/Zo.h"
#include "zokr/ZoEntity.h"
#include "zokr/ZoRect.h"
#include "zokr/util/ZoNumber.h"

namespace tav {

LayoutBox::LayoutBox(const zokr::ZoRect& rect) : x(rect.x), y(rect.y), width(rect.width), height(rect.height) { }

LayoutBox::LayoutBox(const plat::TextField& field)
    : x(field.x())
    , y(field.y())
    , width(field.width())
    , height(field.height())
{
}

LayoutBox::LayoutBox(const ScaledBitmap& picture)
    : x(picture.x)
    , y(picture.y)
    , width(picture.width())
    , height(picture.height())
{
}

LayoutBox::LayoutBox(const plat::Bitmap& canvas) : width(canvas.width()), height(canvas.height()) { }

void LayoutManager::align(LayoutBox& target, int anchor, double offsetX, double offsetY, uint32_t width,
                          uint32_t height, const Base& base)
{
    // A given size replaces the target's own for the calculation only. A target 33.7 wide counts
    // as 33.
    const double w = width != 0 ? width : zokr::ZoNumber::toUint32(target.width);
    const double h = height != 0 ? height : zokr::ZoNumber::toUint32(target.height);
    const double boxW = base ? zokr::ZoNumber::toUint32(base->width) : zokr::Zo::width;
    const double boxH = base ? zokr::ZoNumber::toUint32(base->height) : zokr::Zo::height;
    // The anchor reads as a 3 by 3 grid: 5 is column 2, row 1. A 50 by 30 target in a 200 by 100
    // base at (10, 20) gets (150, 35), then (160, 55) once the base is added. An anchor outside 0
    // to 8 keeps the current position, to which base and offsets are still added.
    if (anchor >= LEFT_TOP && anchor <= RIGHT_BOTTOM) {
        const int column = anchor % 3;
        const int row = anchor / 3;
        target.x = column == 0 ? 0 : column == 1 ? boxW / 2 - w / 2 : boxW - w;
        target.y = row == 0 ? 0 : row == 1 ? boxH / 2 - h / 2 : boxH - h;
    }
    if (base) {
        target.x += base->x;
        target.y += base->y;
    }
    target.x += scaleX(offsetX);
    target.y += scaleY(offsetY);
}

void LayoutManager::align(zokr::ZoRect& target, int anchor, double offsetX, double offsetY, uint32_t width,
                          uint32_t height, const Base& base)
{
    LayoutBox box(target);
    align(box, anchor, offsetX, offsetY, width, height, base);
    target.x = box.x;
    target.y = box.y;
}

void LayoutManager::align(plat::TextField& target, int anchor, double offsetX, double offsetY, uint32_t width,
                          uint32_t height, const Base& base)
{
    LayoutBox box(target);
    align(box, anchor, offsetX, offsetY, width, height, base);
    target.setPosition(box.x, box.y);
}

void LayoutManager::align(ScaledBitmap& target, int anchor, double offsetX, double offsetY, uint32_t width,
                          uint32_t height, const Base& base)
{
    LayoutBox box(target);
    align(box, anchor, offsetX, offsetY, width, height, base);
    target.x = box.x;
    target.y = box.y;
}

// Position and draw offset each take half the size difference. If scale() turned 40 into 20, x
// would move 10 to the left and offset.x would be 10. The old size must be read before it is
// overwritten.
zokr::ZoEntity& LayoutManager::iconScale(zokr::ZoEntity& target, double x, double y)
{
    const double w = target.width;
    const double h = target.height;
    const double sw = scale(w);
    const double sh = scale(h);
    target.x = x - (w - sw) / 2;
    target.y = y - (h - sh) / 2;
    target.width = sw;
    target.height = sh;
    target.offset.x = (w - sw) / 2;
    target.offset.y = (h - sh) / 2;
    return target;
}

void LayoutManager::alignmentMovie(ScaledBitmap& target, int anchor, double offsetX, double offsetY, double width,
                                   double height)
{
    const double byWidth = plat::CanvasSize::width / width;
    const double byHeight = plat::CanvasSize::height / height;
    // The larger ratio covers the canvas and lets the other side overflow. On an 800 by 600 canvas
    // a 400 by 400 picture has ratios 2 and 1.5, so it becomes 800 by 800. Neither width nor
    // height may be 0.
    const double s = byWidth >= byHeight ? byWidth : byHeight;
    target.setDisplayScale(s, s);
    align(target, anchor, offsetX, offsetY, zokr::ZoNumber::toUint32(width * s), zokr::ZoNumber::toUint32(height * s));
}

} // namespace tav
