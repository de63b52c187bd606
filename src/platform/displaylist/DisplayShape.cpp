/*
 * Turns each drawing command at once into coloured triangles, appended to one vertex list and one
 * 16-bit index list that the display list draws from. Lines and curves become stroked segments
 * starting at the pen, while closed figures become an outline that is filled as a fan and then
 * stroked edge by edge. Style calls come before the figures they affect, because colours are
 * copied into the vertices as they are added. Bounds grow with the vertices, so they include the
 * stroke's width.
 */
#include "platform/displaylist/DisplayShape.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

constexpr float PI = 3.14159265358979f;

void unpack(uint32_t rgb, float alpha, float* out)
{
    out[0] = float((rgb >> 16) & 0xFF) / 255.f;
    out[1] = float((rgb >> 8) & 0xFF) / 255.f;
    out[2] = float(rgb & 0xFF) / 255.f;
    out[3] = std::clamp(std::isfinite(alpha) ? alpha : 0.f, 0.f, 1.f);
}

} // namespace

// The two colours stay as they were, which has no effect: nothing strokes or fills again until
// lineStyle or beginFill has set them anew.
void DisplayShape::clear()
{
    vertices_.clear();
    indices_.clear();
    bounds_ = {};
    pen_ = {0, 0};
    lineThickness_ = 0;
    filling_ = false;
}

void DisplayShape::lineStyle(float thickness, uint32_t rgb, float alpha)
{
    lineThickness_ = std::isfinite(thickness) && thickness > 0 ? thickness : 0;
    unpack(rgb, alpha, lineColor_);
}

void DisplayShape::moveTo(float x, float y)
{
    pen_ = {x, y};
}

void DisplayShape::lineTo(float x, float y)
{
    strokeSegment(pen_, {x, y});
    pen_ = {x, y};
}

void DisplayShape::curveTo(float cx, float cy, float x, float y)
{
    // Enough segments that a curve across the canvas still looks round.
    const float length = std::hypot(cx - pen_.x, cy - pen_.y) + std::hypot(x - cx, y - cy);
    // One segment per 8 units of the control polygon, which is never shorter than the curve: a
    // length of 100 gives 12 segments, anything under 40 gives 4, and 512 or more gives 64.
    const int steps = std::clamp(int(length / 8.f), 4, 64);
    const Point start = pen_;
    Point from = start;
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / float(steps), u = 1 - t;
        // The quadratic Bézier formula; at the last step t is 1 and u is 0, so the curve ends
        // exactly on (x, y).
        const Point to{u * u * start.x + 2 * u * t * cx + t * t * x, u * u * start.y + 2 * u * t * cy + t * t * y};
        strokeSegment(from, to);
        from = to;
    }
    pen_ = {x, y};
}

// Only the closed figures look at this state; paths made with lineTo and curveTo are stroked but
// never filled.
void DisplayShape::beginFill(uint32_t rgb, float alpha)
{
    filling_ = true;
    unpack(rgb, alpha, fillColor_);
}

void DisplayShape::endFill()
{
    filling_ = false;
}

void DisplayShape::drawRect(float x, float y, float width, float height)
{
    drawOutline({{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}});
}

void DisplayShape::drawRoundRect(float x, float y, float width, float height, float ellipseWidth, float ellipseHeight)
{
    // Written as a negated test so that NaN, like the default -1, also takes the width.
    if (!(ellipseHeight >= 0))
        ellipseHeight = ellipseWidth;
    // Radii stop at half the side so that opposite corners cannot overlap: for a width of 100, an
    // ellipse width of 20 gives 10 and one of 300 gives 50.
    const float rx = std::clamp(ellipseWidth / 2, 0.f, std::fabs(width) / 2);
    const float ry = std::clamp(ellipseHeight / 2, 0.f, std::fabs(height) / 2);
    if (rx <= 0 || ry <= 0) {
        drawRect(x, y, width, height);
        return;
    }
    std::vector<Point> outline;
    const Point centres[4] = {{x + width - rx, y + ry}, {x + width - rx, y + height - ry}, {x + rx, y + height - ry},
                              {x + rx, y + ry}};
    constexpr int STEPS = 6;
    for (int corner = 0; corner < 4; ++corner) {
        // Corner k sweeps a quarter turn from -90 + 90k degrees, in the same order as the centres,
        // so the 28 points run once round the figure without crossing.
        const float start = -PI / 2 + float(corner) * PI / 2;
        for (int i = 0; i <= STEPS; ++i) {
            const float angle = start + float(i) * (PI / 2) / STEPS;
            outline.push_back({centres[corner].x + rx * std::cos(angle), centres[corner].y + ry * std::sin(angle)});
        }
    }
    drawOutline(outline);
}

void DisplayShape::drawCircle(float x, float y, float radius)
{
    // About one corner per unit of radius: radius 5 gives 12 corners, 40 gives 40 and 200 gives
    // 64.
    const int steps = std::clamp(int(radius), 12, 64);
    std::vector<Point> outline;
    for (int i = 0; i < steps; ++i) {
        const float angle = 2 * PI * float(i) / float(steps);
        outline.push_back({x + radius * std::cos(angle), y + radius * std::sin(angle)});
    }
    drawOutline(outline);
}

// The fill goes first so that its triangles come before the outline's and the stroke lies on top.
// The pen ends on the figure's first point, where a following lineTo starts.
void DisplayShape::drawOutline(const std::vector<Point>& outline)
{
    if (filling_)
        fillPolygon(outline);
    if (lineThickness_ > 0)
        strokePolygon(outline);
    if (!outline.empty())
        pen_ = outline.front();
}

void DisplayShape::addVertex(float x, float y, const float* rgba)
{
    vertices_.push_back(Vertex{x, y, rgba[0], rgba[1], rgba[2], rgba[3]});
    bounds_.include(x, y);
}

void DisplayShape::strokeSegment(Point from, Point to)
{
    // Room for the whole quad is checked before anything is added, so a full shape never holds
    // part of a segment and the indices below always fit 16 bits.
    if (lineThickness_ <= 0 || !room(4))
        return;
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::hypot(dx, dy);
    if (!(length > 0))
        return;
    // Each segment is a quad; extending it by half the thickness at both ends closes the joins.
    const float h = lineThickness_ / 2;
    // u runs along the segment and n across it, both half the thickness long. From (0, 0) to (10,
    // 0) with thickness 2, the corners are (-1, 1), (-1, -1), (11, 1) and (11, -1).
    const float ux = dx / length * h, uy = dy / length * h;
    const float nx = -uy, ny = ux;
    const auto base = uint16_t(vertices_.size());
    addVertex(from.x - ux + nx, from.y - uy + ny, lineColor_);
    addVertex(from.x - ux - nx, from.y - uy - ny, lineColor_);
    addVertex(to.x + ux + nx, to.y + uy + ny, lineColor_);
    addVertex(to.x + ux - nx, to.y + uy - ny, lineColor_);
    const uint16_t quad[] = {base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 1), uint16_t(base + 2),
                             uint16_t(base + 3)};
    indices_.insert(indices_.end(), std::begin(quad), std::end(quad));
}

void DisplayShape::fillPolygon(const std::vector<Point>& outline)
{
    // Figures drawn here are convex, so a fan from the first corner covers them.
    if (outline.size() < 3 || !room(outline.size()))
        return;
    const auto base = uint16_t(vertices_.size());
    for (const Point& p : outline)
        addVertex(p.x, p.y, fillColor_);
    // n corners give n - 2 triangles; a rectangle gives (0, 1, 2) and (0, 2, 3).
    for (size_t i = 1; i + 1 < outline.size(); ++i) {
        indices_.push_back(base);
        indices_.push_back(uint16_t(base + i));
        indices_.push_back(uint16_t(base + i + 1));
    }
}

void DisplayShape::strokePolygon(const std::vector<Point>& outline)
{
    // The modulo joins the last corner back to the first, so outlines are passed without repeating
    // their first point.
    for (size_t i = 0; i < outline.size(); ++i)
        strokeSegment(outline[i], outline[(i + 1) % outline.size()]);
}

} // namespace plat
