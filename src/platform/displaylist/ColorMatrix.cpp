/*
 * Builds colour matrices by multiplication and runs single colours through them. Each adjustment
 * writes its effect as a complete 4 x 5 matrix and hands it to concat, which puts it after the
 * current values, so the order of calls matters. The adjustments change the object and return it,
 * which lets calls be chained.
 */
#include "platform/displaylist/ColorMatrix.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// Luma weights of the grey axis.
constexpr double LUM_R = 0.2126, LUM_G = 0.7152, LUM_B = 0.0722;

} // namespace

ColorMatrix& ColorMatrix::concat(const ColorMatrix& after)
{
    // The products go to a separate array because later rows still read the old values, and after
    // may be this same matrix.
    std::array<double, 20> out{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            // The old offsets pass through after's factors like any component; after's own offset
            // is added once.
            double sum = column == 4 ? after.at(row, 4) : 0.;
            for (int k = 0; k < 4; ++k)
                sum += after.at(row, k) * at(k, column);
            out[size_t(row * 5 + column)] = sum;
        }
    }
    values_ = out;
    return *this;
}

ColorMatrix& ColorMatrix::adjustSaturation(double amount)
{
    // At amount -1, s is 0 and each row becomes the luma weights: pure red 255 gives 0.2126 x 255,
    // about 54, in all three channels.
    const double s = 1 + amount;
    const double r = (1 - s) * LUM_R, g = (1 - s) * LUM_G, b = (1 - s) * LUM_B;
    return concat(ColorMatrix({r + s, g, b, 0, 0, r, g + s, b, 0, 0, r, g, b + s, 0, 0, 0, 0, 0, 1, 0}));
}

ColorMatrix& ColorMatrix::adjustBrightness(double amount)
{
    const double o = amount * 255.;
    return concat(ColorMatrix({1, 0, 0, 0, o, 0, 1, 0, 0, o, 0, 0, 1, 0, o, 0, 0, 0, 1, 0}));
}

ColorMatrix& ColorMatrix::adjustHue(double amount)
{
    // At amount 0, c is 1 and s is 0, which gives the identity. In each row the c terms and the s
    // terms add up to 0, which is what leaves a grey unchanged.
    const double angle = amount * 3.14159265358979;
    const double c = std::cos(angle), s = std::sin(angle);
    // Rotation about the grey axis, kept so that greys stay grey.
    return concat(ColorMatrix({LUM_R + c * (1 - LUM_R) - s * LUM_R, LUM_G - c * LUM_G - s * LUM_G,
                               LUM_B - c * LUM_B + s * (1 - LUM_B), 0, 0,
                               LUM_R - c * LUM_R + s * 0.143, LUM_G + c * (1 - LUM_G) + s * 0.140,
                               LUM_B - c * LUM_B - s * 0.283, 0, 0,
                               LUM_R - c * LUM_R - s * (1 - LUM_R), LUM_G - c * LUM_G + s * LUM_G,
                               LUM_B + c * (1 - LUM_B) + s * LUM_B, 0, 0,
                               0, 0, 0, 1, 0}));
}

ColorMatrix& ColorMatrix::tint(uint32_t rgb, double amount)
{
    const double t = std::clamp(amount, 0., 1.), keep = 1 - t;
    const double tr = double((rgb >> 16) & 0xFF) / 255. * t;
    const double tg = double((rgb >> 8) & 0xFF) / 255. * t;
    const double tb = double(rgb & 0xFF) / 255. * t;
    return concat(ColorMatrix({keep + tr * LUM_R, tr * LUM_G, tr * LUM_B, 0, 0,
                               tg * LUM_R, keep + tg * LUM_G, tg * LUM_B, 0, 0,
                               tb * LUM_R, tb * LUM_G, keep + tb * LUM_B, 0, 0,
                               0, 0, 0, 1, 0}));
}

uint32_t ColorMatrix::apply(uint32_t argb) const
{
    const double in[4] = {double((argb >> 16) & 0xFF), double((argb >> 8) & 0xFF), double(argb & 0xFF),
                         double((argb >> 24) & 0xFF)};
    uint32_t out[4];
    for (int row = 0; row < 4; ++row) {
        double v = at(row, 4);
        for (int k = 0; k < 4; ++k)
            v += at(row, k) * in[k];
        // A sum that is not finite becomes 0 before the clamp, since lround has no usable result
        // for it.
        out[row] = uint32_t(std::lround(std::clamp(std::isfinite(v) ? v : 0., 0., 255.)));
    }
    return out[3] << 24 | out[0] << 16 | out[1] << 8 | out[2];
}

} // namespace plat
