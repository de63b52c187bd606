/*
 * Composes pictures on straight-alpha RGBA bytes. Drawing and copying clip to the canvas first,
 * then take each pixel either as a plain byte copy, where the blend would give the source pixel
 * anyway, or as four doubles from 0 to 1 that blendInto mixes and toByte turns back into bytes.
 * copyPixels and draw duplicate the source when it is the canvas itself, since both read pixels
 * while writing others. Rows are reached through unchecked pointers, so the clipping is what keeps
 * the loops inside the storage.
 */
#include "platform/bitmap/Bitmap.h"

#include "platform/bitmap/BitmapFilter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// 0.5 scales to 127.5, whose distance from 127 is exactly 0.5, so it becomes 128.
uint8_t toByte(double unit)
{
    // Rounded half away from zero, as lround does, without its call: the value is never negative,
    // and the distance from its whole part is exact.
    const double scaled = std::clamp(unit, 0.0, 1.0) * 255.0;
    // After the clamp only NaN fails this test; converting NaN to int would be undefined.
    if (!(scaled >= 0))
        return 0;
    const int whole = int(scaled);
    return uint8_t(scaled - whole >= 0.5 ? whole + 1 : whole);
}

// Gives the mix for one channel where source and canvas are both opaque; blendInto weighs it by
// the two alphas. ERASE and ALPHA return before reaching here.
double separable(plat::BlendMode mode, double s, double d)
{
    using plat::BlendMode;
    switch (mode) {
    case BlendMode::ADD:
        return std::min(1.0, s + d);
    case BlendMode::SUBTRACT:
        return std::max(0.0, d - s);
    case BlendMode::MULTIPLY:
        return s * d;
    case BlendMode::SCREEN:
        return s + d - s * d;
    case BlendMode::LIGHTEN:
        return std::max(s, d);
    case BlendMode::DARKEN:
        return std::min(s, d);
    case BlendMode::DIFFERENCE:
        return std::abs(s - d);
    default:
        return s;
    }
}

// Lays one straight-alpha source colour (channels 0 to 1) onto a canvas pixel.
void blendInto(uint8_t* dst, const double src[4], plat::BlendMode mode)
{
    using plat::BlendMode;
    const double sa = src[3];
    const double da = dst[3] / 255.0;
    // Both alpha-only modes leave the colour bytes alone and must come before the zero-alpha exit
    // below: in ALPHA mode a transparent source has to clear the canvas alpha.
    if (mode == BlendMode::ERASE) {
        dst[3] = toByte(da * (1 - sa));
        return;
    }
    if (mode == BlendMode::ALPHA) {
        dst[3] = toByte(da * sa);
        return;
    }
    // Besides leaving the canvas untouched, this keeps outA above zero for the division.
    if (sa <= 0)
        return;
    const double outA = sa + da * (1 - sa);
    for (int k = 0; k < 3; ++k) {
        const double s = src[k], d = dst[k] / 255.0;
        // Three shares add up: source alone, canvas alone, and the overlap, where the mode
        // applies. Half-transparent white over opaque black gives 0 + 0 + 0.5, and with outA at 1
        // the byte is 128. Over a transparent canvas only the first share remains, so every colour
        // mode yields the source colour.
        double premul = s * sa * (1 - da) + d * da * (1 - sa);
        premul += sa * da * (mode == BlendMode::NORMAL ? s : separable(mode, s, d));
        dst[k] = toByte(premul / outA);
    }
    dst[3] = toByte(outA);
}

// Works on straight channels, with offsets in byte units. Each result is clamped, so 0.75 with a
// multiplier of 2 ends at 1.
void transformColor(double c[4], const plat::ColorTransform& t)
{
    c[0] = std::clamp(c[0] * t.redMultiplier + t.redOffset / 255.0, 0.0, 1.0);
    c[1] = std::clamp(c[1] * t.greenMultiplier + t.greenOffset / 255.0, 0.0, 1.0);
    c[2] = std::clamp(c[2] * t.blueMultiplier + t.blueOffset / 255.0, 0.0, 1.0);
    c[3] = std::clamp(c[3] * t.alphaMultiplier + t.alphaOffset / 255.0, 0.0, 1.0);
}

// Bilinear sample at a continuous source position, the edge pixels extending outward so that a
// scaled picture keeps hard, unfaded edges. Colours are weighted by alpha so that transparent
// texels lend no colour.
void sampleBilinear(const plat::Bitmap& src, double u, double v, double out[4])
{
    // Pixel centres lie at half positions, so u = 2.0 gives fx = 1.5: pixels 1 and 2 count half
    // each.
    const double fx = u - 0.5, fy = v - 0.5;
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const double wx = fx - x0, wy = fy - y0;
    double acc[4] = {0, 0, 0, 0};
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            // At u = 0.25, x0 is -1 and both taps clamp to column 0. The clamp needs a source of
            // at least one pixel, which draw checks before sampling.
            const int x = std::clamp(x0 + i, 0, src.width() - 1), y = std::clamp(y0 + j, 0, src.height() - 1);
            const double w = (i ? wx : 1 - wx) * (j ? wy : 1 - wy);
            const uint8_t* p = src.row(y) + x * 4;
            const double a = p[3] / 255.0 * w;
            acc[0] += p[0] / 255.0 * a;
            acc[1] += p[1] / 255.0 * a;
            acc[2] += p[2] / 255.0 * a;
            acc[3] += a;
        }
    }
    // With no alpha in any tap there is no colour to recover, and the division below would be by
    // zero.
    if (acc[3] <= 0) {
        out[0] = out[1] = out[2] = out[3] = 0;
        return;
    }
    out[0] = acc[0] / acc[3];
    out[1] = acc[1] / acc[3];
    out[2] = acc[2] / acc[3];
    out[3] = acc[3];
}

} // namespace

namespace plat {

// Rectangles that only touch count as disjoint: x 0 width 10 against x 10 width 5 has left = right
// = 10. The result then has size zero rather than a negative one, so loops over it do not run.
PixelRect PixelRect::intersect(const PixelRect& o) const
{
    const int left = std::max(x, o.x), top = std::max(y, o.y);
    const int right = std::min(x + width, o.x + o.width), bottom = std::min(y + height, o.y + o.height);
    if (right <= left || bottom <= top)
        return {left, top, 0, 0};
    return {left, top, right - left, bottom - top};
}


Bitmap::Bitmap(int width, int height, uint32_t argb)
{
    if (width < 0 || height < 0)
        throw std::invalid_argument("Bitmap size cannot be negative");
    width_ = width;
    height_ = height;
    // The cast comes first so that the product is computed in size_t, not int.
    pixels_.resize(static_cast<size_t>(width) * height * 4);
    // The new pixels are zero already: transparent black needs no pass of its own.
    if (argb != 0)
        fill(argb);
}

uint32_t Bitmap::getPixel32(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    const uint8_t* p = row(y) + x * 4;
    // Storage order is R, G, B, A while the result is ARGB: bytes 10, 20, 30, FF in hex become
    // 0xFF102030.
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

void Bitmap::fillRect(const PixelRect& rect, uint32_t argb)
{
    // From here on only the clipped rectangle is used, as row() checks nothing.
    const PixelRect r = rect.intersect(this->rect());
    const uint8_t bytes[4] = {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
    // A colour of four equal bytes (transparent black above all) fills each row at once.
    if (bytes[0] == bytes[1] && bytes[0] == bytes[2] && bytes[0] == bytes[3]) {
        for (int y = r.y; y < r.y + r.height; ++y)
            std::fill(row(y) + r.x * 4, row(y) + (r.x + r.width) * 4, bytes[0]);
        return;
    }
    for (int y = r.y; y < r.y + r.height; ++y) {
        uint8_t* p = row(y) + r.x * 4;
        for (int x = 0; x < r.width; ++x, p += 4)
            std::copy(bytes, bytes + 4, p);
    }
}

void Bitmap::copyPixels(const Bitmap& source, const PixelRect& sourceRect, int destX, int destY, bool mergeAlpha)
{
    // Clip the source rectangle to the source, then the shifted result to this canvas.
    PixelRect from = sourceRect.intersect(source.rect());
    // Whatever was cut from the left or top moves the destination along: a source x of -3 aimed at
    // 10 starts at column 0 and lands at 13.
    destX += from.x - sourceRect.x;
    destY += from.y - sourceRect.y;
    const PixelRect to = PixelRect{destX, destY, from.width, from.height}.intersect(rect());
    if (to.empty())
        return;
    // The reverse correction for the canvas edge: with destX = -2, to.x is 0 and reading starts
    // two columns further into the source.
    from.x += to.x - destX;
    from.y += to.y - destY;
    // Overlapping areas of one bitmap would otherwise read pixels this loop has already
    // overwritten. The full copy is made only in that case.
    const bool sameStorage = &source == this;
    const Bitmap copy = sameStorage ? source : Bitmap();
    const Bitmap& src = sameStorage ? copy : source;
    for (int y = 0; y < to.height; ++y) {
        const uint8_t* s = src.row(from.y + y) + from.x * 4;
        uint8_t* d = row(to.y + y) + to.x * 4;
        if (!mergeAlpha) {
            std::copy(s, s + to.width * 4, d);
            continue;
        }
        for (int x = 0; x < to.width; ++x, s += 4, d += 4) {
            // Opaque pixels replace and transparent ones are skipped, as the normal blend would
            // do; only partial alpha needs the arithmetic.
            if (s[3] == 255) {
                std::copy(s, s + 4, d);
            } else if (s[3] != 0) {
                const double c[4] = {s[0] / 255.0, s[1] / 255.0, s[2] / 255.0, s[3] / 255.0};
                blendInto(d, c, BlendMode::NORMAL);
            }
        }
    }
}

void Bitmap::draw(const Bitmap& source, const Matrix2D& matrix, const DrawOptions& options)
{
    if (source.empty() || empty() || !matrix.invertible())
        return;
    // The recursive call gets a different object as its source, so it goes past this test.
    if (&source == this) {
        const Bitmap copy = source;
        draw(copy, matrix, options);
        return;
    }
    // Under rotation or mirroring any corner can be the extreme one, so the bounds are taken over
    // all four.
    const Point2D corners[4] = {matrix.apply({0, 0}), matrix.apply({double(source.width_), 0}),
                                matrix.apply({0, double(source.height_)}),
                                matrix.apply({double(source.width_), double(source.height_)})};
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point2D& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const double limit = 1e9;
    // Keeps the conversions to int below within range. The test is negated so that NaN bounds,
    // which fail every comparison, also draw nothing.
    if (!(std::abs(minX) < limit && std::abs(maxX) < limit && std::abs(minY) < limit && std::abs(maxY) < limit))
        return;
    // Rounding outwards takes in partly covered pixels: bounds 1.2 to 3.5 give x = 1 and width 3.
    PixelRect area{int(std::floor(minX)), int(std::floor(minY)), 0, 0};
    area.width = int(std::ceil(maxX)) - area.x;
    area.height = int(std::ceil(maxY)) - area.y;
    area = area.intersect(rect());
    if (options.clip)
        area = area.intersect(*options.clip);
    if (area.empty())
        return;

    const bool plainColor = options.color.isIdentity();
    // A whole-pixel shift maps every pixel centre onto one source pixel: the same samples as the
    // general walk below, read row by row without inverting the matrix per pixel.
    if (matrix.isTranslationOnly() && !options.smoothing && matrix.tx == std::floor(matrix.tx)
        && matrix.ty == std::floor(matrix.ty)) {
        const int ox = int(matrix.tx), oy = int(matrix.ty);
        const bool plainBlend = plainColor && options.blend == BlendMode::NORMAL;
        for (int y = area.y; y < area.y + area.height; ++y) {
            const int sy = y - oy;
            if (sy < 0 || sy >= source.height_)
                continue;
            // With ox = -5 the picture starts left of the canvas: from is 0 and reading begins at
            // source column 5.
            const int from = std::max(area.x, ox), to = std::min(area.x + area.width, ox + source.width_);
            uint8_t* d = row(y) + from * 4;
            const uint8_t* s = source.row(sy) + (from - ox) * 4;
            for (int x = from; x < to; ++x, d += 4, s += 4) {
                // Over a transparent pixel the normal blend gives the source pixel itself.
                if (plainBlend && (s[3] == 0 || s[3] == 255 || d[3] == 0)) {
                    if (s[3] != 0)
                        std::copy(s, s + 4, d);
                    continue;
                }
                double c[4] = {s[0] / 255.0, s[1] / 255.0, s[2] / 255.0, s[3] / 255.0};
                if (!plainColor)
                    transformColor(c, options.color);
                blendInto(d, c, options.blend);
            }
        }
        return;
    }
    // The walk goes over canvas pixels and looks up the source for each, so an enlarged picture
    // has no gaps.
    const Matrix2D inverse = matrix.inverted();
    for (int y = area.y; y < area.y + area.height; ++y) {
        uint8_t* d = row(y) + area.x * 4;
        for (int x = area.x; x < area.x + area.width; ++x, d += 4) {
            // Centres are mapped, not corners: at scale 2, canvas column 3 has its centre at 3.5,
            // which maps to 1.75 and so to source column 1.
            const Point2D uv = inverse.apply({x + 0.5, y + 0.5});
            // floor, not a plain cast: -0.3 must become -1 and be rejected, where truncation would
            // give column 0 and widen the picture.
            const int sx = int(std::floor(uv.x)), sy = int(std::floor(uv.y));
            if (sx < 0 || sy < 0 || sx >= source.width_ || sy >= source.height_)
                continue;
            double c[4];
            if (options.smoothing) {
                sampleBilinear(source, uv.x, uv.y, c);
            } else {
                const uint8_t* s = source.row(sy) + sx * 4;
                // The shortcut needs an identity colour transform, since a transform could change
                // the alpha it tests.
                if (plainColor && options.blend == BlendMode::NORMAL && (s[3] == 0 || s[3] == 255)) {
                    if (s[3] == 255)
                        std::copy(s, s + 4, d);
                    continue;
                }
                c[0] = s[0] / 255.0;
                c[1] = s[1] / 255.0;
                c[2] = s[2] / 255.0;
                c[3] = s[3] / 255.0;
            }
            // The transform acts on the sampled colour, after any smoothing and before the blend.
            if (!plainColor)
                transformColor(c, options.color);
            blendInto(d, c, options.blend);
        }
    }
}

// Replaces pixels instead of blending them, so an alpha offset of 255 makes even a transparent
// pixel opaque, showing its stored colour.
void Bitmap::colorTransform(const PixelRect& rect, const ColorTransform& transform)
{
    const PixelRect r = rect.intersect(this->rect());
    for (int y = r.y; y < r.y + r.height; ++y) {
        uint8_t* p = row(y) + r.x * 4;
        for (int x = 0; x < r.width; ++x, p += 4) {
            double c[4] = {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, p[3] / 255.0};
            transformColor(c, transform);
            for (int k = 0; k < 4; ++k)
                p[k] = toByte(c[k]);
        }
    }
}

void Bitmap::applyFilter(const BitmapFilter& filter)
{
    filter.apply(*this);
}

// A rectangle reaching past the edge gives a smaller bitmap, not a padded one: x 8 width 5 on a
// canvas 10 wide yields 2 columns.
Bitmap Bitmap::copyRect(const PixelRect& rect) const
{
    const PixelRect r = rect.intersect(this->rect());
    Bitmap out(std::max(r.width, 0), std::max(r.height, 0));
    out.copyPixels(*this, r, 0, 0);
    return out;
}

// Moves whole four-byte pixels, so the channel order survives the mirroring.
Bitmap Bitmap::flippedHorizontally() const
{
    Bitmap out(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            std::copy(row(y) + x * 4, row(y) + x * 4 + 4, out.row(y) + (width_ - 1 - x) * 4);
    return out;
}

Bitmap Bitmap::flippedVertically() const
{
    Bitmap out(width_, height_);
    for (int y = 0; y < height_; ++y)
        std::copy(row(y), row(y) + width_ * 4, out.row(height_ - 1 - y));
    return out;
}

// Adding 127 before dividing rounds to nearest: 200 at alpha 128 gives 25727 / 255, which is 100.
std::vector<uint8_t> Bitmap::premultiplied() const
{
    std::vector<uint8_t> out(pixels_.size());
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        const unsigned a = pixels_[i + 3];
        // Transparent pixels stay zero; opaque ones keep their bytes, as the division gives.
        if (a == 0)
            continue;
        if (a == 255) {
            std::copy(&pixels_[i], &pixels_[i] + 4, &out[i]);
            continue;
        }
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
    // An empty source has no pixels to sample, so the result stays transparent at the requested
    // size.
    if (empty())
        return out;
    const double sx = double(width_) / width, sy = double(height_) / height;
    for (int y = 0; y < height; ++y) {
        // Maps output centres to source centres. Shrinking 4 rows to 2 gives sy = 2, so row 0
        // lands at 0.5, halfway between source rows 0 and 1. The clamp repeats the edge pixels.
        const double fy = std::clamp((y + 0.5) * sy - 0.5, 0.0, double(height_ - 1));
        // fy is never negative here, so the cast equals floor; y1 stops at the last row.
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
                // A weighted average of bytes stays within 0 to 255, so no clamp is needed.
                o[k] = uint8_t(std::lround(top + (bottom - top) * wy));
            }
        }
    }
    return out;
}

} // namespace plat
