#include "platform/displaylist/ColorMatrix.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// Luma weights of the grey axis.
constexpr float LUM_R = 0.2126f, LUM_G = 0.7152f, LUM_B = 0.0722f;

} // namespace

ColorMatrix& ColorMatrix::concat(const ColorMatrix& after)
{
    std::array<float, 20> out{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            float sum = column == 4 ? after.at(row, 4) : 0.f;
            for (int k = 0; k < 4; ++k)
                sum += after.at(row, k) * at(k, column);
            out[size_t(row * 5 + column)] = sum;
        }
    }
    values_ = out;
    return *this;
}

ColorMatrix& ColorMatrix::adjustSaturation(float amount)
{
    const float s = 1 + amount;
    const float r = (1 - s) * LUM_R, g = (1 - s) * LUM_G, b = (1 - s) * LUM_B;
    return concat(ColorMatrix({r + s, g, b, 0, 0, r, g + s, b, 0, 0, r, g, b + s, 0, 0, 0, 0, 0, 1, 0}));
}

ColorMatrix& ColorMatrix::adjustBrightness(float amount)
{
    const float o = amount * 255.f;
    return concat(ColorMatrix({1, 0, 0, 0, o, 0, 1, 0, 0, o, 0, 0, 1, 0, o, 0, 0, 0, 1, 0}));
}

ColorMatrix& ColorMatrix::adjustHue(float amount)
{
    const float angle = amount * 3.14159265358979f;
    const float c = std::cos(angle), s = std::sin(angle);
    // Rotation about the grey axis, kept so that greys stay grey.
    return concat(ColorMatrix({LUM_R + c * (1 - LUM_R) - s * LUM_R, LUM_G - c * LUM_G - s * LUM_G,
                               LUM_B - c * LUM_B + s * (1 - LUM_B), 0, 0,
                               LUM_R - c * LUM_R + s * 0.143f, LUM_G + c * (1 - LUM_G) + s * 0.140f,
                               LUM_B - c * LUM_B - s * 0.283f, 0, 0,
                               LUM_R - c * LUM_R - s * (1 - LUM_R), LUM_G - c * LUM_G + s * LUM_G,
                               LUM_B + c * (1 - LUM_B) + s * LUM_B, 0, 0,
                               0, 0, 0, 1, 0}));
}

ColorMatrix& ColorMatrix::tint(uint32_t rgb, float amount)
{
    const float t = std::clamp(amount, 0.f, 1.f), keep = 1 - t;
    const float tr = float((rgb >> 16) & 0xFF) / 255.f * t;
    const float tg = float((rgb >> 8) & 0xFF) / 255.f * t;
    const float tb = float(rgb & 0xFF) / 255.f * t;
    return concat(ColorMatrix({keep + tr * LUM_R, tr * LUM_G, tr * LUM_B, 0, 0,
                               tg * LUM_R, keep + tg * LUM_G, tg * LUM_B, 0, 0,
                               tb * LUM_R, tb * LUM_G, keep + tb * LUM_B, 0, 0,
                               0, 0, 0, 1, 0}));
}

uint32_t ColorMatrix::apply(uint32_t argb) const
{
    const float in[4] = {float((argb >> 16) & 0xFF), float((argb >> 8) & 0xFF), float(argb & 0xFF),
                         float((argb >> 24) & 0xFF)};
    uint32_t out[4];
    for (int row = 0; row < 4; ++row) {
        float v = at(row, 4);
        for (int k = 0; k < 4; ++k)
            v += at(row, k) * in[k];
        out[row] = uint32_t(std::lround(std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 255.f)));
    }
    return out[3] << 24 | out[0] << 16 | out[1] << 8 | out[2];
}

} // namespace plat
