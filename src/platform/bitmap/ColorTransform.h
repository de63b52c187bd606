// A colour change applied while drawing: each straight channel c (0 to 255) becomes
// c × multiplier + offset, clamped to 0..255.
#pragma once

namespace plat {

struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    bool isIdentity() const
    {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1
            && redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
};

} // namespace plat
