// An RGBA8 picture held on the CPU with straight (not premultiplied) alpha, rows top to bottom, and
// the canvas operations the game composes its panels with.
#pragma once

#include "platform/bitmap/BlendMode.h"
#include "platform/bitmap/ColorTransform.h"
#include "platform/bitmap/Matrix2D.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace plat {

class BitmapFilter;

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    PixelRect intersect(const PixelRect& other) const;
};

// How `draw` treats each source pixel on its way to the canvas.
struct DrawOptions {
    ColorTransform color;
    BlendMode blend = BlendMode::NORMAL;
    // Only canvas pixels inside this rectangle change.
    std::optional<PixelRect> clip;
    // Bilinear sampling instead of the nearest source pixel.
    bool smoothing = false;
};

class Bitmap {
public:
    Bitmap() = default;
    // A bitmap of the given size filled with one ARGB colour (transparent black by default).
    Bitmap(int width, int height, uint32_t argb = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    PixelRect rect() const { return {0, 0, width_, height_}; }

    // Pixels as R, G, B, A bytes, row after row.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& pixels() { return pixels_; }
    uint8_t* row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_ * 4; }
    const uint8_t* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_ * 4; }

    // ARGB of one pixel; 0 outside the bitmap.
    uint32_t getPixel32(int x, int y) const;
    // Sets one pixel from ARGB; ignored outside the bitmap.
    void setPixel32(int x, int y, uint32_t argb);
    void fill(uint32_t argb);
    // Sets every pixel of the rectangle (clipped to the bitmap) to the colour.
    void fillRect(const PixelRect& rect, uint32_t argb);

    // Copies a rectangle of the source to (destX, destY). Without mergeAlpha the source pixels
    // replace the canvas pixels, alpha included; with it they are laid over them.
    void copyPixels(const Bitmap& source, const PixelRect& sourceRect, int destX, int destY, bool mergeAlpha = false);
    // Draws the whole source through the matrix (source pixel space to canvas pixel space).
    void draw(const Bitmap& source, const Matrix2D& matrix = {}, const DrawOptions& options = {});
    void colorTransform(const PixelRect& rect, const ColorTransform& transform);
    // Runs a filter over the whole bitmap, in place; what spreads past the edges is cut off.
    void applyFilter(const BitmapFilter& filter);

    // A copy of a rectangle of the bitmap (clipped to it).
    Bitmap copyRect(const PixelRect& rect) const;
    Bitmap flippedHorizontally() const;
    Bitmap flippedVertically() const;

    // Pixels with their colour multiplied by alpha, as the GPU's default blend wants them.
    std::vector<uint8_t> premultiplied() const;
    // A copy resampled to the given size with bilinear filtering (each side at least 1).
    Bitmap scaled(int width, int height) const;

    bool operator==(const Bitmap& other) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace plat
