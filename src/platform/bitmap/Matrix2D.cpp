/*
 * Composes and inverts affine transforms; scale and rotate go through concat, which runs the
 * present matrix first.
 */
#include "platform/bitmap/Matrix2D.h"

#include <cmath>
#include <stdexcept>

namespace plat {

Matrix2D Matrix2D::rotation(double radians)
{
    const double cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
}

Matrix2D& Matrix2D::translate(double x, double y)
{
    tx += x;
    ty += y;
    return *this;
}

Matrix2D& Matrix2D::scale(double sx, double sy)
{
    return concat(scaling(sx, sy));
}

Matrix2D& Matrix2D::rotate(double radians)
{
    return concat(rotation(radians));
}

Matrix2D& Matrix2D::concat(const Matrix2D& m)
{
    // Built aside because every old component is still read, also when m is this matrix itself.
    const Matrix2D r(a * m.a + b * m.c, a * m.b + b * m.d, c * m.a + d * m.c, c * m.b + d * m.d,
                     tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty);
    *this = r;
    return *this;
}

bool Matrix2D::invertible() const
{
    const double det = a * d - b * c;
    return std::isfinite(det) && det != 0;
}

Matrix2D Matrix2D::inverted() const
{
    const double det = a * d - b * c;
    if (!std::isfinite(det) || det == 0)
        throw std::invalid_argument("The matrix cannot be inverted.");
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset goes through the inverted linear part and is negated: scale 2 with tx 10 inverts
    // to scale 0.5 with tx -5.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

} // namespace plat
