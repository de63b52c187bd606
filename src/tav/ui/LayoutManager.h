// Places an object at one of nine anchors of a box (a canvas, a panel, the whole
// canvas) with offsets in canvas pixels. Fractions are kept; sizes are cut to whole pixels.
#pragma once

#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/TextField.h"

#include <cstdint>
#include <optional>

namespace zokr {
class ZoRect;
class ZoEntity;
}

namespace tav {

class ScaledBitmap;

// Position and size of something placed or placed in: an engine entity or rectangle, a text field,
// a 9-slice picture, or a canvas (a bitmap sits at the origin).
struct LayoutBox {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    LayoutBox() = default;
    LayoutBox(double px, double py, double w, double h) : x(px), y(py), width(w), height(h) { }
    LayoutBox(const zokr::ZoRect& rect);
    LayoutBox(const plat::TextField& field);
    LayoutBox(const ScaledBitmap& picture);
    LayoutBox(const plat::Bitmap& canvas);
};

class LayoutManager {
public:
    static constexpr int LEFT_TOP = 0;
    static constexpr int CENTER_TOP = 1;
    static constexpr int RIGHT_TOP = 2;
    static constexpr int LEFT_MIDDLE = 3;
    static constexpr int CENTER_MIDDLE = 4;
    static constexpr int RIGHT_MIDDLE = 5;
    static constexpr int LEFT_BOTTOM = 6;
    static constexpr int CENTER_BOTTOM = 7;
    static constexpr int RIGHT_BOTTOM = 8;

    using Base = std::optional<LayoutBox>;

    // Moves the box; a width or height of 0 takes the box's own. Without a base the box is the canvas.
    static void align(LayoutBox& target, int anchor, double offsetX = 0, double offsetY = 0, uint32_t width = 0,
                      uint32_t height = 0, const Base& base = std::nullopt);
    static void align(zokr::ZoRect& target, int anchor, double offsetX = 0, double offsetY = 0, uint32_t width = 0,
                      uint32_t height = 0, const Base& base = std::nullopt);
    static void align(plat::TextField& target, int anchor, double offsetX = 0, double offsetY = 0,
                      uint32_t width = 0, uint32_t height = 0, const Base& base = std::nullopt);
    static void align(ScaledBitmap& target, int anchor, double offsetX = 0, double offsetY = 0, uint32_t width = 0,
                      uint32_t height = 0, const Base& base = std::nullopt);

    // The UI scale ratios are 1 on the fixed canvas.
    static double scaleX(double value) { return value * RATIO_X; }
    static double scaleY(double value) { return value * RATIO_Y; }
    static double scale(double value) { return value; }

    // With the identity scale: moves the entity to (x, y) and resets its draw offset.
    static zokr::ZoEntity& iconScale(zokr::ZoEntity& target, double x = 0, double y = 0);
    // Scales a full-screen picture of the given natural size to cover the canvas, then aligns it.
    static void alignmentMovie(ScaledBitmap& target, int anchor, double offsetX, double offsetY, double width,
                               double height);

private:
    static constexpr double RATIO_X = 1;
    static constexpr double RATIO_Y = 1;
};

} // namespace tav
