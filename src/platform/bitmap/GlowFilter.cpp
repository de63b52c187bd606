/*
 * Builds a glow from the alpha channel: the alpha, or its complement for an inner glow, is blurred
 * as a float plane, scaled by strength and opacity, and blended into the pixels in place. Blurring
 * works on a copy, so the loop that blends can still read each pixel's own alpha before
 * overwriting it.
 */
#include "platform/bitmap/GlowFilter.h"

#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/BoxBlur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace plat {

namespace {

uint8_t unitToByte(float v)
{
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void paintGlowOnly(uint8_t* p, const float color[3], float alpha)
{
    // An alpha that rounds to 0 clears the colour too, so a fully transparent pixel becomes four
    // zero bytes.
    const uint8_t a = unitToByte(alpha);
    for (int k = 0; k < 3; ++k)
        p[k] = a ? unitToByte(color[k]) : 0;
    p[3] = a;
}

} // namespace

void GlowFilter::apply(Bitmap& bitmap) const
{
    if (bitmap.empty())
        return;
    const int w = bitmap.width(), h = bitmap.height();
    const size_t n = size_t(w) * h;
    uint8_t* px = bitmap.pixels().data();
    std::vector<float> spread(n);
    for (size_t i = 0; i < n; ++i) {
        const float a = px[i * 4 + 3] / 255.0f;
        spread[i] = inner ? 1 - a : a;
    }
    if (inner) {
        // Beyond the edges lies transparency, which an inner glow must see as the shape's outside;
        // a frame of ones around the plane keeps the blur from treating it as covered.
        const int pad = int(std::ceil(std::max(blurX, blurY) * std::max(quality, 1))) + 1;
        // With blurX 6, blurY 4 and quality 1 the pad is 7, so a 10 by 10 bitmap is blurred as 24
        // by 24.
        const int pw = w + 2 * pad, ph = h + 2 * pad;
        std::vector<float> padded(size_t(pw) * ph, 1.0f);
        for (int y = 0; y < h; ++y)
            std::copy_n(spread.begin() + long(y) * w, w, padded.begin() + long(y + pad) * pw + pad);
        BoxBlur::blurPlane(padded, pw, ph, blurX, blurY, quality);
        for (int y = 0; y < h; ++y)
            std::copy_n(padded.begin() + long(y + pad) * pw + pad, w, spread.begin() + long(y) * w);
    } else {
        BoxBlur::blurPlane(spread, w, h, blurX, blurY, quality);
    }

    const float gr = ((color >> 16) & 0xFF) / 255.0f, gg = ((color >> 8) & 0xFF) / 255.0f, gb = (color & 0xFF) / 255.0f;
    const float opacity = float(std::clamp(alpha, 0.0, 1.0));
    const float glowColor[3] = {gr, gg, gb};
    for (size_t i = 0; i < n; ++i) {
        uint8_t* p = px + i * 4;
        const float sa = p[3] / 255.0f;
        const float g = std::clamp(spread[i] * float(strength), 0.0f, 1.0f) * opacity;
        if (inner) {
            const float gi = g * sa;
            if (knockout) {
                paintGlowOnly(p, glowColor, gi);
                continue;
            }
            // An inner glow only tints the colour; the alpha stays, so the shape keeps its
            // outline.
            for (int k = 0; k < 3; ++k)
                p[k] = unitToByte(p[k] / 255.0f * (1 - g) + glowColor[k] * g);
            continue;
        }
        // The glow shows only where the picture leaves room: sa 0.5 and g 0.8 give ga 0.4 and outA
        // 0.9.
        const float ga = g * (1 - sa);
        if (knockout || p[3] == 0) {
            paintGlowOnly(p, glowColor, ga);
            continue;
        }
        if (p[3] == 255)
            continue;
        const float outA = sa + ga;
        if (outA <= 0)
            continue;
        // The sum is weighted by alpha, so dividing by outA brings it back to straight colour.
        for (int k = 0; k < 3; ++k)
            p[k] = unitToByte((p[k] / 255.0f * sa + glowColor[k] * ga) / outA);
        p[3] = unitToByte(outA);
    }
}

} // namespace plat
