// An axis-aligned rectangle with inclusive containment and strict (edge-sharing is not) overlap.
#pragma once

#include "zokr/ZoPoint.h"

#include <string>

namespace zokr {

class ZoRect : public ZoPoint {
public:
    // Below this, two edges count as touching rather than overlapping.
    static constexpr double EPSILON = 1e-8;

    double width = 0;
    double height = 0;

    ZoRect() = default;
    ZoRect(double px, double py, double w = 0, double h = 0)
        : ZoPoint(px, py)
        , width(w)
        , height(h)
    {
    }
    virtual ~ZoRect() = default;
    ZoRect(const ZoRect&) = default;
    ZoRect& operator=(const ZoRect&) = default;

    double left() const { return x; }
    double top() const { return y; }
    virtual double right() const { return x + width; }
    virtual double bottom() const { return y + height; }

    virtual bool contains(double px, double py, double margin = 0) const;
    virtual bool overlaps(const ZoRect& other) const;
    // Whether the pointer's world position lies in the rectangle; a negative margin takes the
    // platform's hover margin.
    virtual bool hover(double margin = -1) const;
    // Pointer button just pressed, held or just released over the rectangle.
    bool clicked() const;
    bool held() const;
    bool released() const;

    virtual std::string toString() const;
    std::string rectText() const;
};

} // namespace zokr
