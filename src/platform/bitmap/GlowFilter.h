// A glow around (or, inner, inside) the opaque parts of a bitmap: the alpha is blurred, multiplied
// by `strength` and clamped, then tinted with the low 24 bits of `color` at opacity `alpha`. An
// outer glow lies under the picture; a knocked-out glow replaces the picture.
#pragma once

#include <cstdint>

namespace plat {

class Bitmap;

struct GlowFilter {
    uint32_t color = 0xFF0000;
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    bool knockout = false;

    void apply(Bitmap& bitmap) const;
};

} // namespace plat
