/*
 * Composes transforms held as m_[row][column]. Each append multiplies its step in from the left,
 * so it acts on the result of the steps before it. Translation, scale and rotation update just the
 * rows they change, while append forms the full product.
 */
#include "zokr/render/ZoMatrix3D.h"

#include <cmath>

namespace zokr {

void ZoMatrix3D::identity()
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m_[size_t(r)][size_t(c)] = r == c ? 1 : 0;
}

void ZoMatrix3D::appendTranslation(double x, double y, double z)
{
    // Adding multiples of the bottom row keeps this right even after a projection has changed that
    // row.
    for (size_t c = 0; c < 4; ++c) {
        m_[0][c] += x * m_[3][c];
        m_[1][c] += y * m_[3][c];
        m_[2][c] += z * m_[3][c];
    }
}

void ZoMatrix3D::appendScale(double x, double y, double z)
{
    for (size_t c = 0; c < 4; ++c) {
        m_[0][c] *= x;
        m_[1][c] *= y;
        m_[2][c] *= z;
    }
}

void ZoMatrix3D::appendRotationZ(double degrees, double pivotX, double pivotY)
{
    const double radians = degrees * M_PI / 180;
    const double cosine = std::cos(radians), sine = std::sin(radians);
    appendTranslation(-pivotX, -pivotY);
    for (size_t c = 0; c < 4; ++c) {
        // Both old values are read first, as each new row needs the two of them.
        const double x = m_[0][c], y = m_[1][c];
        m_[0][c] = cosine * x - sine * y;
        m_[1][c] = sine * x + cosine * y;
    }
    appendTranslation(pivotX, pivotY);
}

void ZoMatrix3D::append(const ZoMatrix3D& after)
{
    // Built apart from m_, which the sums still read; after may even be this matrix.
    std::array<std::array<double, 4>, 4> product{};
    for (size_t r = 0; r < 4; ++r)
        for (size_t c = 0; c < 4; ++c) {
            double sum = 0;
            for (size_t k = 0; k < 4; ++k)
                sum += after.m_[r][k] * m_[k][c];
            product[r][c] = sum;
        }
    m_ = product;
}

void ZoMatrix3D::transformPoint(double x, double y, double& outX, double& outY) const
{
    // The point has z = 0, so column 2 drops out.
    const double w = m_[3][0] * x + m_[3][1] * y + m_[3][3];
    outX = (m_[0][0] * x + m_[0][1] * y + m_[0][3]) / w;
    outY = (m_[1][0] * x + m_[1][1] * y + m_[1][3]) / w;
}

void ZoMatrix3D::copyTo(float* out) const
{
    // The x translation m_[0][3] lands at out[12].
    for (size_t c = 0; c < 4; ++c)
        for (size_t r = 0; r < 4; ++r)
            out[c * 4 + r] = float(m_[r][c]);
}

} // namespace zokr
