#include "platform/bitmap/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace plat {

Bitmap::Bitmap(int width, int height, uint32_t argb)
{
    if (width < 0 || height < 0)
        throw std::invalid_argument("Bitmap size cannot be negative");
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<size_t>(width) * height * 4);
    fill(argb);
}

uint32_t Bitmap::getPixel32(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    const uint8_t* p = row(y) + x * 4;
    return (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

void Bitmap::setPixel32(int x, int y, uint32_t argb)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    uint8_t* p = row(y) + x * 4;
    p[0] = uint8_t(argb >> 16);
    p[1] = uint8_t(argb >> 8);
    p[2] = uint8_t(argb);
    p[3] = uint8_t(argb >> 24);
}

void Bitmap::fill(uint32_t argb)
{
    const uint8_t r = uint8_t(argb >> 16), g = uint8_t(argb >> 8), b = uint8_t(argb), a = uint8_t(argb >> 24);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = r;
        pixels_[i + 1] = g;
        pixels_[i + 2] = b;
        pixels_[i + 3] = a;
    }
}

std::vector<uint8_t> Bitmap::premultiplied() const
{
    std::vector<uint8_t> out(pixels_.size());
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        const unsigned a = pixels_[i + 3];
        // Rounded division by 255, so opaque pixels keep their exact bytes.
        for (int c = 0; c < 3; ++c)
            out[i + c] = uint8_t((pixels_[i + c] * a + 127) / 255);
        out[i + 3] = uint8_t(a);
    }
    return out;
}

Bitmap Bitmap::scaled(int width, int height) const
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    Bitmap out(width, height);
    if (empty())
        return out;
    const double sx = double(width_) / width, sy = double(height_) / height;
    for (int y = 0; y < height; ++y) {
        const double fy = std::clamp((y + 0.5) * sy - 0.5, 0.0, double(height_ - 1));
        const int y0 = int(fy), y1 = std::min(y0 + 1, height_ - 1);
        const double wy = fy - y0;
        for (int x = 0; x < width; ++x) {
            const double fx = std::clamp((x + 0.5) * sx - 0.5, 0.0, double(width_ - 1));
            const int x0 = int(fx), x1 = std::min(x0 + 1, width_ - 1);
            const double wx = fx - x0;
            const uint8_t* a = row(y0) + x0 * 4;
            const uint8_t* b = row(y0) + x1 * 4;
            const uint8_t* c = row(y1) + x0 * 4;
            const uint8_t* d = row(y1) + x1 * 4;
            uint8_t* o = out.row(y) + x * 4;
            for (int k = 0; k < 4; ++k) {
                const double top = a[k] + (b[k] - a[k]) * wx;
                const double bottom = c[k] + (d[k] - c[k]) * wx;
                o[k] = uint8_t(std::lround(top + (bottom - top) * wy));
            }
        }
    }
    return out;
}

} // namespace plat
