/*
 * Multiplies each pixel by the matrix in place, rounding and clamping the results to bytes.
 */
#include "platform/bitmap/ColorMatrixFilter.h"

#include "platform/bitmap/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace plat {

void ColorMatrixFilter::apply(Bitmap& bitmap) const
{
    const auto& m = matrix;
    for (size_t i = 0; i < bitmap.pixels().size(); i += 4) {
        uint8_t* p = bitmap.pixels().data() + i;
        // All four channels are read before any is written, so later rows still see the source
        // values.
        const double r = p[0], g = p[1], b = p[2], a = p[3];
        for (int row = 0; row < 4; ++row) {
            const double* c = m.data() + row * 5;
            const double v = c[0] * r + c[1] * g + c[2] * b + c[3] * a + c[4];
            p[row] = uint8_t(std::lround(std::clamp(v, 0.0, 255.0)));
        }
    }
}

} // namespace plat
