// A motion value per axis: x and y in pixels (per second, per second squared) and a for the angle.
#pragma once

#include "zokr/util/ZoNumber.h"

#include <string>

namespace zokr {

struct ZoVector {
    double x = 0;
    double y = 0;
    double a = 0;

    ZoVector() = default;
    ZoVector(double vx, double vy, double va = 0)
        : x(vx)
        , y(vy)
        , a(va)
    {
    }

    void clear() { x = y = a = 0; }
    std::string toString() const
    {
        return "(" + ZoNumber::toText(x) + "," + ZoNumber::toText(y) + "," + ZoNumber::toText(a) + ")";
    }
};

} // namespace zokr
