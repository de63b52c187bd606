// Smooth shapes for placeholder pictures: each shape is a signed distance from its edge (negative
// inside), covered by half a pixel on either side, and laid over the canvas with straight alpha.
#pragma once

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Point {
    double x = 0, y = 0;
};

// ARGB helpers: a colour with another alpha, a mix of two, lighter and darker shades.
uint32_t withAlpha(uint32_t argb, double alpha);
uint32_t mix(uint32_t a, uint32_t b, double t);
uint32_t lighter(uint32_t argb, double amount);
uint32_t darker(uint32_t argb, double amount);
uint32_t hsv(double hue, double saturation, double value);

class Paint {
public:
    // A distance from the shape's edge at a pixel centre, negative inside.
    using Distance = std::function<double(double x, double y)>;
    // The colour of the shape at a pixel centre.
    using Shade = std::function<uint32_t(double x, double y)>;

    // Painting in this colour cuts the shape out of what is there.
    static constexpr uint32_t ERASE = 0x00000000;

    explicit Paint(plat::Bitmap& canvas, double ox = 0, double oy = 0, double clipW = -1, double clipH = -1);

    // Lays a colour of the given coverage (0-1) over one pixel (or cuts it away, for ERASE).
    void blend(int x, int y, uint32_t argb, double coverage);
    // Fills a shape within a box.
    void shape(double x0, double y0, double x1, double y1, const Distance& distance, const Shade& shade);
    void shape(double x0, double y0, double x1, double y1, const Distance& distance, uint32_t argb);

    void roundRect(double x, double y, double w, double h, double radius, uint32_t argb);
    // A rounded box shaded from top to bottom.
    void roundRect(double x, double y, double w, double h, double radius, uint32_t top, uint32_t bottom);
    // The outline of a rounded box, drawn inward.
    void roundRectLine(double x, double y, double w, double h, double radius, double width, uint32_t argb);
    void disc(double cx, double cy, double r, uint32_t argb);
    void disc(double cx, double cy, double r, uint32_t inner, uint32_t outer);
    void ring(double cx, double cy, double r, double width, uint32_t argb);
    void ellipse(double cx, double cy, double rx, double ry, uint32_t argb);
    void line(double x0, double y0, double x1, double y1, double width, uint32_t argb);
    void polygon(const std::vector<Point>& points, uint32_t argb);
    // A star of n points between two radii, its first point upward.
    void star(double cx, double cy, double outer, double inner, int points, uint32_t argb, double turn = 0);
    // The canvas (or the clip) shaded from top to bottom.
    void verticalGradient(uint32_t top, uint32_t bottom);

    double width() const { return clipW_; }
    double height() const { return clipH_; }

    static double roundRectDistance(double x, double y, double cx, double cy, double hw, double hh, double r);
    static double segmentDistance(double px, double py, double x0, double y0, double x1, double y1);
    static double polygonDistance(const std::vector<Point>& points, double x, double y);

private:
    plat::Bitmap& canvas_;
    // Shapes are given relative to this origin and cut to the clip (one frame of a strip).
    double ox_, oy_, clipW_, clipH_;
};

} // namespace assetgen
