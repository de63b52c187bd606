/*
 * Rasterises shapes onto a bitmap with soft edges. Apart from verticalGradient, the drawing
 * methods describe themselves as a distance function and a colour, and shape() walks the pixels of
 * their bounding box, turns distance into coverage and passes each touched pixel to blend(). That
 * is where clipping, the origin and the mixing with the canvas happen. A Paint keeps no state
 * between calls beyond its canvas, origin and clip, so the result depends only on the order in
 * which shapes are laid down.
 */
#include "tools/asset-gen/Paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

uint32_t channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

uint32_t pack(double a, double r, double g, double b)
{
    // Rounds before clamping, so a sum slightly outside 0 to 255 cannot spill into the
    // neighbouring channel.
    auto c = [](double v) { return uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
    return c(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}

} // namespace

// Replaces the colour's alpha instead of scaling it: 0.35 gives 89, whatever was there before.
uint32_t withAlpha(uint32_t argb, double alpha)
{
    return (argb & 0xFFFFFF) | uint32_t(std::clamp(std::lround(alpha * 255), 0L, 255L)) << 24;
}

// Alpha is mixed like the other channels, so fading a colour to itself at alpha 0 keeps its hue on
// the way out. Since t is clamped, callers may pass positions slightly beyond either end.
uint32_t mix(uint32_t a, uint32_t b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    auto m = [&](int shift) { return double(channel(a, shift)) * (1 - t) + double(channel(b, shift)) * t; };
    return pack(m(24), m(16), m(8), m(0));
}

// The original alpha is put back, as mixing with opaque white would also make a translucent colour
// more solid.
uint32_t lighter(uint32_t argb, double amount) { return (mix(argb, 0xFFFFFFFFu, amount) & 0xFFFFFF) | (argb & 0xFF000000u); }

uint32_t darker(uint32_t argb, double amount) { return (mix(argb, 0xFF000000u, amount) & 0xFFFFFF) | (argb & 0xFF000000u); }

uint32_t hsv(double hue, double saturation, double value)
{
    const double c = value * saturation;
    // The second fmod brings negative hues into range: -30 becomes 330. The result is the sector,
    // from 0 up to but not including 6. Hue 210 with saturation 0.6 and value 0.85 has h = 3.5, c
    // = 0.51 and x = 0.255, which gives 87, 152, 217.
    const double h = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 60.0;
    const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    switch (int(h)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
    }
    const double m = value - c;
    return pack(255, (r + m) * 255, (g + m) * 255, (b + m) * 255);
}

// A negative clip size stands for the canvas's own. The canvas is held by reference and must
// outlive the painter.
Paint::Paint(plat::Bitmap& canvas, double ox, double oy, double clipW, double clipH)
    : canvas_(canvas)
    , ox_(ox)
    , oy_(oy)
    , clipW_(clipW < 0 ? canvas.width() : clipW)
    , clipH_(clipH < 0 ? canvas.height() : clipH)
{
}

void Paint::blend(int x, int y, uint32_t argb, double coverage)
{
    // The clip is tested in the painter's own coordinates, before the origin is added, so a shape
    // cannot run into the next frame of a strip. The second test guards the bitmap itself.
    if (coverage <= 0 || x < 0 || y < 0 || x >= clipW_ || y >= clipH_)
        return;
    const int px = x + int(ox_), py = y + int(oy_);
    if (px < 0 || py < 0 || px >= canvas_.width() || py >= canvas_.height())
        return;
    const uint32_t dst = canvas_.getPixel32(px, py);
    // Cutting lowers only the alpha: at coverage 0.5 an opaque pixel drops from 255 to 128. The
    // test is on the exact value, so black at alpha 0 cuts as well, while any other colour at
    // alpha 0 changes nothing.
    if (argb == ERASE) {
        const double left = double(channel(dst, 24)) * (1 - std::min(coverage, 1.0));
        canvas_.setPixel32(px, py, (dst & 0xFFFFFF) | uint32_t(std::lround(left)) << 24);
        return;
    }
    const double sa = double(channel(argb, 24)) / 255 * std::min(coverage, 1.0);
    if (sa <= 0)
        return;
    const double da = double(channel(dst, 24)) / 255;
    // Never zero here, because sa is above zero, so the division below holds. On an empty pixel da
    // is 0 and the colour comes out unchanged, without a dark fringe.
    const double oa = sa + da * (1 - sa);
    auto over = [&](int shift) {
        return (double(channel(argb, shift)) * sa + double(channel(dst, shift)) * da * (1 - sa)) / oa;
    };
    canvas_.setPixel32(px, py, pack(oa * 255, over(16), over(8), over(0)));
}

void Paint::shape(double x0, double y0, double x1, double y1, const Distance& distance, const Shade& shade)
{
    // The box grows by a pixel to make room for the soft edge, then is cut to the clip. Whatever a
    // distance function covers outside the box it was given is not painted.
    const int left = std::max(0, int(std::floor(x0 - 1))), top = std::max(0, int(std::floor(y0 - 1)));
    const int right = std::min(int(clipW_), int(std::ceil(x1 + 1))), bottom = std::min(int(clipH_), int(std::ceil(y1 + 1)));
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            const double d = distance(cx, cy);
            // Distances count in pixels: 0 gives half coverage, 0.2 gives 0.3, and -0.5 or less is
            // solid. A function that jumps between -1 and 1 therefore gets a hard edge.
            if (d < 0.5)
                blend(x, y, shade(cx, cy), std::clamp(0.5 - d, 0.0, 1.0));
        }
}

void Paint::shape(double x0, double y0, double x1, double y1, const Distance& distance, uint32_t argb)
{
    shape(x0, y0, x1, y1, distance, [argb](double, double) { return argb; });
}

double Paint::roundRectDistance(double x, double y, double cx, double cy, double hw, double hh, double r)
{
    // A radius larger than the half sides is cut down, so an oversized one gives a pill shape.
    r = std::min({r, hw, hh});
    const double qx = std::fabs(x - cx) - hw + r, qy = std::fabs(y - cy) - hh + r;
    // The first term measures outside the corner centres, the second inside them. For hw = 10, hh
    // = 5, r = 2 and a point 13 right of the centre, q is (5, -3) and the result is 5 + 0 - 2 = 3.
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}

double Paint::segmentDistance(double px, double py, double x0, double y0, double x1, double y1)
{
    const double dx = x1 - x0, dy = y1 - y0;
    const double length = dx * dx + dy * dy;
    // The clamp holds the nearest point between the ends, which is what rounds a line's caps. Here
    // length is the squared length; when it is zero, the distance is to the single point.
    const double t = length > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / length, 0.0, 1.0) : 0;
    return std::hypot(px - x0 - t * dx, py - y0 - t * dy);
}

double Paint::polygonDistance(const std::vector<Point>& v, double x, double y)
{
    double d = 1e18;
    bool inside = false;
    // Starting j at the last point closes the outline. For an empty list the loop does not run.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        d = std::min(d, segmentDistance(x, y, v[j].x, v[j].y, v[i].x, v[i].y));
        // Counts the edges crossed to the right of the point; an odd count means inside. Both ends
        // use the same strict comparison, so a shared corner is not counted twice, and level edges
        // are skipped before they could divide by zero.
        if ((v[i].y > y) != (v[j].y > y) && x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

void Paint::roundRect(double x, double y, double w, double h, double radius, uint32_t argb)
{
    roundRect(x, y, w, h, radius, argb, argb);
}

void Paint::roundRect(double x, double y, double w, double h, double radius, uint32_t top, uint32_t bottom)
{
    // Callers subtract borders from small boxes, so sizes can reach zero or less; h also divides
    // in the shading.
    if (w <= 0 || h <= 0)
        return;
    const double cx = x + w / 2, cy = y + h / 2;
    shape(
        x, y, x + w, y + h, [=](double px, double py) { return roundRectDistance(px, py, cx, cy, w / 2, h / 2, radius); },
        [=](double, double py) { return mix(top, bottom, (py - y) / h); });
}

void Paint::roundRectLine(double x, double y, double w, double h, double radius, double width, uint32_t argb)
{
    const double cx = x + w / 2, cy = y + h / 2;
    shape(x, y, x + w, y + h,
          [=](double px, double py) {
              const double d = roundRectDistance(px, py, cx, cy, w / 2, h / 2, radius);
              // Keeps the band from the edge to width pixels inward. With width 4, d = -1 stays at
              // -1, but d = -6 becomes 2, so the centre is left alone.
              return std::max(d, -d - width);
          },
          argb);
}

void Paint::disc(double cx, double cy, double r, uint32_t argb) { disc(cx, cy, r, argb, argb); }

void Paint::disc(double cx, double cy, double r, uint32_t inner, uint32_t outer)
{
    shape(
        cx - r, cy - r, cx + r, cy + r, [=](double x, double y) { return std::hypot(x - cx, y - cy) - r; },
        [=](double x, double y) { return mix(inner, outer, std::hypot(x - cx, y - cy) / std::max(r, 1.0)); });
}

void Paint::ring(double cx, double cy, double r, double width, uint32_t argb)
{
    // The radius is the outer one: r = 10 with width 2 covers 8 to 10.
    shape(cx - r, cy - r, cx + r, cy + r,
          [=](double x, double y) { return std::fabs(std::hypot(x - cx, y - cy) - (r - width / 2)) - width / 2; }, argb);
}

void Paint::ellipse(double cx, double cy, double rx, double ry, uint32_t argb)
{
    shape(cx - rx, cy - ry, cx + rx, cy + ry,
          [=](double x, double y) {
              // Scaled to the smaller radius, close enough for smooth edges.
              const double k = std::min(rx, ry);
              // Exact on the shorter axis only. With rx = 20 and ry = 10, a point one pixel beyond
              // the long end reads 0.5, so that end is a little softer. Both radii divide and must
              // be above zero.
              return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1) * k;
          },
          argb);
}

void Paint::line(double x0, double y0, double x1, double y1, double width, uint32_t argb)
{
    const double r = width / 2;
    shape(std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r,
          [=](double x, double y) { return segmentDistance(x, y, x0, y0, x1, y1) - r; }, argb);
}

void Paint::polygon(const std::vector<Point>& points, uint32_t argb)
{
    if (points.size() < 3)
        return;
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
    for (const Point& p : points) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // Capturing the points by reference is enough, as shape() finishes before this returns.
    shape(x0, y0, x1, y1, [&](double x, double y) { return polygonDistance(points, x, y); }, argb);
}

void Paint::star(double cx, double cy, double outer, double inner, int points, uint32_t argb, double turn)
{
    std::vector<Point> v;
    for (int i = 0; i < points * 2; ++i) {
        // Canvas y runs down, so -pi / 2 points up. The turn is in radians, and five points put a
        // corner every 36 degrees, outer and inner by turns.
        const double a = -std::numbers::pi / 2 + turn + std::numbers::pi * i / points;
        const double r = i % 2 ? inner : outer;
        v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    polygon(v, argb);
}

void Paint::verticalGradient(uint32_t top, uint32_t bottom)
{
    for (int y = 0; y < int(clipH_); ++y) {
        // Dividing by the height less one lets the last row reach the bottom colour: of 101 rows,
        // row 50 is halfway. A single row takes the top colour.
        const uint32_t c = mix(top, bottom, clipH_ > 1 ? y / (clipH_ - 1) : 0);
        for (int x = 0; x < int(clipW_); ++x)
            blend(x, y, c, 1);
    }
}

} // namespace assetgen
