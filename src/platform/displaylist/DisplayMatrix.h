// A 2D affine transform of the display list: x' = a x + c y + tx, y' = b x + d y + ty (y down).
#pragma once

#include <cmath>

namespace plat {

struct DisplayMatrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Translate, then rotate (radians, clockwise on screen), then scale, then shift by -pivot:
    // the order a display object applies its own properties in.
    static DisplayMatrix compose(float x, float y, float rotation, float scaleX, float scaleY, float pivotX = 0,
                                 float pivotY = 0)
    {
        const float cs = std::cos(rotation), sn = std::sin(rotation);
        DisplayMatrix m;
        m.a = cs * scaleX;
        m.b = sn * scaleX;
        m.c = -sn * scaleY;
        m.d = cs * scaleY;
        m.tx = x - (m.a * pivotX + m.c * pivotY);
        m.ty = y - (m.b * pivotX + m.d * pivotY);
        return m;
    }

    // This transform applied after `inner`.
    DisplayMatrix operator*(const DisplayMatrix& inner) const
    {
        DisplayMatrix m;
        m.a = a * inner.a + c * inner.b;
        m.b = b * inner.a + d * inner.b;
        m.c = a * inner.c + c * inner.d;
        m.d = b * inner.c + d * inner.d;
        m.tx = a * inner.tx + c * inner.ty + tx;
        m.ty = b * inner.tx + d * inner.ty + ty;
        return m;
    }

    float mapX(float x, float y) const { return a * x + c * y + tx; }
    float mapY(float x, float y) const { return b * x + d * y + ty; }
};

// An axis-aligned rectangle that may be empty; used for bounds.
struct DisplayRect {
    float minX = 0, minY = 0, maxX = -1, maxY = -1;

    bool empty() const { return maxX < minX || maxY < minY; }
    float width() const { return empty() ? 0 : maxX - minX; }
    float height() const { return empty() ? 0 : maxY - minY; }

    void include(float x, float y)
    {
        if (empty()) {
            minX = maxX = x;
            minY = maxY = y;
            return;
        }
        minX = std::fmin(minX, x);
        maxX = std::fmax(maxX, x);
        minY = std::fmin(minY, y);
        maxY = std::fmax(maxY, y);
    }
    void include(const DisplayRect& other)
    {
        if (other.empty())
            return;
        include(other.minX, other.minY);
        include(other.maxX, other.maxY);
    }
    // The bounds of this rectangle's corners after m.
    DisplayRect transformed(const DisplayMatrix& m) const
    {
        DisplayRect r;
        if (empty())
            return r;
        r.include(m.mapX(minX, minY), m.mapY(minX, minY));
        r.include(m.mapX(maxX, minY), m.mapY(maxX, minY));
        r.include(m.mapX(minX, maxY), m.mapY(minX, maxY));
        r.include(m.mapX(maxX, maxY), m.mapY(maxX, maxY));
        return r;
    }
};

} // namespace plat
