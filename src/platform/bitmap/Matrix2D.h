// An affine 2D transform as the bitmap toolkit uses it: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
#pragma once

namespace plat {

struct Point2D {
    double x = 0;
    double y = 0;
};

class Matrix2D {
public:
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Matrix2D() = default;
    Matrix2D(double a, double b, double c, double d, double tx, double ty) : a(a), b(b), c(c), d(d), tx(tx), ty(ty) { }

    static Matrix2D translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix2D scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix2D rotation(double radians);

    // Each of these applies its step after what the matrix already does.
    Matrix2D& translate(double x, double y);
    Matrix2D& scale(double sx, double sy);
    Matrix2D& rotate(double radians);
    Matrix2D& concat(const Matrix2D& then);

    // The inverse; a matrix that collapses the plane (determinant 0) has none.
    bool invertible() const;
    Matrix2D inverted() const;

    Point2D apply(Point2D p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    bool isTranslationOnly() const { return a == 1 && b == 0 && c == 0 && d == 1; }
};

} // namespace plat
