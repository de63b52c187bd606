// A 9-slice picture: with a grid set, the corners keep their pixels while the edges stretch along
// them and the centre both ways, so one small frame image yields panels of any size. Without a
// grid the whole picture stretches by the display scale.
#pragma once

#include "platform/bitmap/Bitmap.h"

#include <optional>
#include <string>

namespace tav {

class ScaledBitmap {
public:
    explicit ScaledBitmap(const plat::Bitmap& picture, std::string pixelAlignment = "auto", bool smoothing = false);

    double x = 0;
    double y = 0;

    // The centre rectangle in source pixels. Setting one that passes the source's right or bottom
    // edge throws std::invalid_argument and keeps the old grid and picture.
    const std::optional<plat::PixelRect>& scale9Grid() const { return grid_; }
    void setScale9Grid(const std::optional<plat::PixelRect>& grid);

    // With a grid the size is raised to at least the two fixed borders, then the picture redrawn.
    void setSize(double w, double h);
    // The shown size: the shown picture times the display scale.
    double width() const { return shown_.width() * scaleX_; }
    double height() const { return shown_.height() * scaleY_; }
    void setWidth(double w);
    void setHeight(double h);
    double displayScaleX() const { return scaleX_; }
    double displayScaleY() const { return scaleY_; }
    void setDisplayScale(double sx, double sy);

    // The shown picture; replaced (and so no longer valid) by the next redraw.
    const plat::Bitmap& bitmapData() const { return shown_; }
    // Replaces the source: a grid that no longer fits is dropped.
    void setBitmapData(const plat::Bitmap& picture);
    const plat::Bitmap& getOriginalBitmapData() const { return source_; }

    // The picture resized to width x height as a 9-slice with (gridX, gridY, gridW, gridH) as its
    // stretching centre; a built-in picture is named by its file name (empty when it is missing).
    static plat::Bitmap createScale9GridBitmapData(const plat::Bitmap& image, int gridX, int gridY, int gridW,
                                                   int gridH, double width, double height);
    static plat::Bitmap createScale9GridBitmapData(const std::string& builtInImage, int gridX, int gridY, int gridW,
                                                   int gridH, double width, double height);

    // The picture at `factor` of its size each way, at least a pixel each way.
    static plat::Bitmap byFactor(const plat::Bitmap& picture, double factor);

    // The shown picture at its shown size (a stretched copy without a grid), to stamp elsewhere.
    plat::Bitmap render() const;

    const std::string& pixelAlignment() const { return pixelAlignment_; }
    bool smoothing() const { return smoothing_; }
    // Redraws counted since construction; an equal grid set again draws nothing.
    int redrawCount() const { return redraws_; }

private:
    bool fits(const plat::PixelRect& grid, const plat::Bitmap& source) const;
    void redraw(double w, double h);

    plat::Bitmap source_;
    plat::Bitmap shown_;
    std::optional<plat::PixelRect> grid_;
    double scaleX_ = 1;
    double scaleY_ = 1;
    std::string pixelAlignment_;
    bool smoothing_;
    int redraws_ = 0;
};

} // namespace tav
