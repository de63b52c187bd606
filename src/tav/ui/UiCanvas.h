// Stamping into a widget's canvas: 9-slice backgrounds sized to the widget, pictures and text
// fields placed at anchors of the canvas.
#pragma once

#include "tav/ui/ScaledBitmap.h"

#include "zokr/render/ZoEmbeddedImage.h"

#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/TextField.h"

#include <memory>
#include <optional>

namespace tav {

// A picture for a face: a bitmap or a packaged image, or a positioned picture whose own position
// acts as an offset from the anchor it is stamped at.
struct ButtonPicture {
    std::optional<plat::Bitmap> bitmap;
    double x = 0;
    double y = 0;

    ButtonPicture() = default;
    ButtonPicture(const plat::Bitmap& picture, double px = 0, double py = 0) : bitmap(picture), x(px), y(py) { }
    ButtonPicture(const std::shared_ptr<const plat::Bitmap>& picture, double px = 0, double py = 0)
        : x(px)
        , y(py)
    {
        if (picture)
            bitmap = *picture;
    }
    ButtonPicture(const std::shared_ptr<const zokr::ZoEmbeddedImage>& image, double px = 0, double py = 0)
        : x(px)
        , y(py)
    {
        if (image)
            bitmap = image->bitmap;
    }
};

class UiCanvas {
public:
    // Sizes the caller's 9-slice to w x h and keeps a copy of the result; none without a 9-slice.
    static std::optional<plat::Bitmap> background(const std::shared_ptr<ScaledBitmap>& bg9, int w, int h);
    static void stamp(plat::Bitmap& canvas, const plat::Bitmap& picture, int anchor, double offsetX = 0,
                      double offsetY = 0);
    static void stamp(plat::Bitmap& canvas, const ButtonPicture& picture, int anchor, double offsetX = 0,
                      double offsetY = 0);
    static void stamp(plat::Bitmap& canvas, plat::TextField& field, int anchor, double offsetX = 0,
                      double offsetY = 0);
};

} // namespace tav
