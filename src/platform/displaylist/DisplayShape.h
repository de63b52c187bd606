// A display object drawn from vector commands: stroked lines and quadratic curves, filled
// rectangles, rounded rectangles and circles. Commands add to the shape until clear().
#pragma once

#include "platform/displaylist/DisplayObject.h"

#include <cstdint>
#include <vector>

namespace plat {

class DisplayShape : public DisplayObject {
public:
    // One triangle corner in the shape's own space with its straight-alpha colour.
    struct Vertex {
        float x, y;
        float r, g, b, a;
    };
    // Shapes beyond this many vertices ignore further commands (one draw holds 16-bit indices).
    static constexpr size_t MAX_VERTICES = 60000;

    DisplayShape() = default;

    Kind kind() const override { return Kind::Shape; }

    void clear();
    // thickness 0 (or not a number) stops stroking.
    void lineStyle(float thickness, uint32_t rgb, float alpha = 1);
    void moveTo(float x, float y);
    void lineTo(float x, float y);
    // A quadratic curve from the pen through control point (cx, cy) to (x, y).
    void curveTo(float cx, float cy, float x, float y);
    // Closed figures drawn until endFill are filled with this colour (and outlined by the line style).
    void beginFill(uint32_t rgb, float alpha = 1);
    void endFill();
    void drawRect(float x, float y, float width, float height);
    // ellipseWidth and ellipseHeight are the corner ellipse's diameters; height defaults to width.
    void drawRoundRect(float x, float y, float width, float height, float ellipseWidth, float ellipseHeight = -1);
    void drawCircle(float x, float y, float radius);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint16_t>& indices() const { return indices_; }
    DisplayRect localBounds() const override { return bounds_; }

private:
    struct Point {
        float x, y;
    };
    void strokeSegment(Point from, Point to);
    void fillPolygon(const std::vector<Point>& outline);
    void strokePolygon(const std::vector<Point>& outline);
    void drawOutline(const std::vector<Point>& outline);
    bool room(size_t more) const { return vertices_.size() + more <= MAX_VERTICES; }
    void addVertex(float x, float y, const float* rgba);

    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    DisplayRect bounds_;
    Point pen_{0, 0};
    float lineThickness_ = 0;
    float lineColor_[4] = {0, 0, 0, 0};
    bool filling_ = false;
    float fillColor_[4] = {0, 0, 0, 0};
};

} // namespace plat
