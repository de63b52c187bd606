/*
 * Splits the bitmap into four float planes with colour multiplied by alpha, blurs each alike, then
 * divides the alpha out again and writes the bytes back in place.
 */
#include "platform/bitmap/BlurFilter.h"

#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/BoxBlur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace plat {

void BlurFilter::apply(Bitmap& bitmap) const
{
    const int w = bitmap.width(), h = bitmap.height();
    if (bitmap.empty())
        return;
    const size_t n = size_t(w) * h;
    std::vector<float> planes[4];
    for (auto& p : planes)
        p.resize(n);
    const uint8_t* px = bitmap.pixels().data();
    for (size_t i = 0; i < n; ++i) {
        const float a = px[i * 4 + 3] / 255.0f;
        planes[3][i] = a;
        for (int k = 0; k < 3; ++k)
            planes[k][i] = px[i * 4 + k] / 255.0f * a;
    }
    for (auto& p : planes)
        BoxBlur::blurPlane(p, w, h, blurX, blurY, quality);
    uint8_t* out = bitmap.pixels().data();
    for (size_t i = 0; i < n; ++i) {
        // The blur's running sums can drift slightly out of range, hence the clamps. Where alpha
        // is zero the colour becomes 0 instead of being divided.
        const float a = std::clamp(planes[3][i], 0.0f, 1.0f);
        out[i * 4 + 3] = uint8_t(std::lround(a * 255));
        for (int k = 0; k < 3; ++k)
            out[i * 4 + k] = a > 0 ? uint8_t(std::lround(std::clamp(planes[k][i] / a, 0.0f, 1.0f) * 255)) : 0;
    }
}

} // namespace plat
