// A 4x4 transform acting on column vectors; "append" applies another transform after this one, so
// a draw composes from the first step to the projection in reading order.
#pragma once

#include <array>
#include <cstddef>

namespace zokr {

class ZoMatrix3D {
public:
    ZoMatrix3D() { identity(); }

    void identity();
    void appendTranslation(double x, double y, double z = 0);
    void appendScale(double x, double y, double z = 1);
    // About the z axis through (pivotX, pivotY): clockwise on the canvas, whose y runs downward.
    void appendRotationZ(double degrees, double pivotX = 0, double pivotY = 0);
    void append(const ZoMatrix3D& after);
    // Where a canvas point ends up.
    void transformPoint(double x, double y, double& outX, double& outY) const;
    // Column-major, as the GPU takes it.
    void copyTo(float* columnMajor16) const;
    double at(int row, int column) const { return m_[std::size_t(row)][std::size_t(column)]; }

private:
    std::array<std::array<double, 4>, 4> m_;
};

} // namespace zokr
