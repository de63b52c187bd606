// A point in canvas pixels; the base of every rectangle and so of every entity's position.
#pragma once

#include "zokr/util/ZoNumber.h"

#include <string>

namespace zokr {

struct ZoPoint {
    double x = 0;
    double y = 0;

    ZoPoint() = default;
    ZoPoint(double px, double py)
        : x(px)
        , y(py)
    {
    }

    ZoPoint& make(double px, double py)
    {
        x = px;
        y = py;
        return *this;
    }
    ZoPoint& mult(double s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    std::string pointText() const { return "(" + ZoNumber::toText(x) + "," + ZoNumber::toText(y) + ")"; }
};

} // namespace zokr
