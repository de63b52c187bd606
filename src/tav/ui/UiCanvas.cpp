/*
 * Renders backgrounds and composes pictures and text onto a canvas, with LayoutManager working out
 * each position.
 */
#include "tav/ui/UiCanvas.h"

#include "tav/ui/LayoutManager.h"

namespace tav {

std::optional<plat::Bitmap> UiCanvas::background(const std::shared_ptr<ScaledBitmap>& bg9, int w, int h)
{
    if (!bg9)
        return std::nullopt;
    // This resizes the caller's own object, which keeps the new size afterwards.
    bg9->setSize(w, h);
    return bg9->render();
}

void UiCanvas::stamp(plat::Bitmap& canvas, const plat::Bitmap& picture, int anchor, double offsetX,
                       double offsetY)
{
    if (picture.empty())
        return;
    LayoutBox box(0, 0, picture.width(), picture.height());
    LayoutManager::align(box, anchor, offsetX, offsetY, 0, 0, LayoutBox(canvas));
    canvas.draw(picture, plat::Matrix2D::translation(box.x, box.y));
}

// The picture's position adds to the offset: x 4 with offsetX 10 gives 14. Without a bitmap
// nothing is drawn.
void UiCanvas::stamp(plat::Bitmap& canvas, const ButtonPicture& picture, int anchor, double offsetX,
                       double offsetY)
{
    if (picture.bitmap)
        stamp(canvas, *picture.bitmap, anchor, offsetX + picture.x, offsetY + picture.y);
}

// Unlike a picture, the field itself is moved, then draws itself onto the canvas.
void UiCanvas::stamp(plat::Bitmap& canvas, plat::TextField& field, int anchor, double offsetX, double offsetY)
{
    LayoutManager::align(field, anchor, offsetX, offsetY, 0, 0, LayoutBox(canvas));
    field.drawOnto(canvas);
}

} // namespace tav
