// Blurs a bitmap's colour and alpha together (colour weighted by alpha), as a box blur repeated
// `quality` times.
#pragma once

namespace plat {

class Bitmap;

struct BlurFilter {
    double blurX = 4;
    double blurY = 4;
    int quality = 1;

    void apply(Bitmap& bitmap) const;
};

} // namespace plat
