// The 4 × 5 colour matrix: row r gives channel r (red, green, blue, alpha) of the result from the
// straight channels of the source, R' = m[0]·R + m[1]·G + m[2]·B + m[3]·A + m[4], and so on, with
// channels and offsets in 0..255.
#pragma once

#include <array>

namespace plat {

class Bitmap;

struct ColorMatrixFilter {
    std::array<double, 20> matrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

    void apply(Bitmap& bitmap) const;
};

} // namespace plat
