/*
 * Holds a text with its box settings and lays it out only when a measure or a picture is asked
 * for. Setters that change line breaks or glyph positions drop the cached layout, and layout()
 * rebuilds it on the next use. render() gathers all glyph coverage in one mask, paints the shadow
 * and then the text through it, and runs the filter last. Const methods fill the cache without a
 * lock, so one object must not be shared between threads unguarded.
 */
#include "platform/bitmap/TextField.h"

#include "platform/bitmap/TextWatch.h"

#include "platform/bitmap/freetype/GlyphRasterizer.h"
#include "platform/bitmap/freetype/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace plat {

// Defaulted here because the header only declares TextLayout, and destroying the unique_ptr needs
// the full type.
TextField::TextField() = default;
TextField::~TextField() = default;
TextField::TextField(TextField&&) noexcept = default;
TextField& TextField::operator=(TextField&&) noexcept = default;

// The layout is not copied; the copy computes its own when needed. A new setting must be added
// both here and in the assignment below.
TextField::TextField(const TextField& other)
    : text_(other.text_), format_(other.format_), embedFonts_(other.embedFonts_), wordWrap_(other.wordWrap_),
      autoSize_(other.autoSize_), width_(other.width_), height_(other.height_), x_(other.x_), y_(other.y_),
      filter_(other.filter_), shadowColor_(other.shadowColor_)
{
}

TextField& TextField::operator=(const TextField& other)
{
    if (this == &other)
        return *this;
    text_ = other.text_;
    format_ = other.format_;
    embedFonts_ = other.embedFonts_;
    wordWrap_ = other.wordWrap_;
    autoSize_ = other.autoSize_;
    width_ = other.width_;
    height_ = other.height_;
    x_ = other.x_;
    y_ = other.y_;
    filter_ = other.filter_;
    shadowColor_ = other.shadowColor_;
    layout_.reset();
    return *this;
}

void TextField::invalidate()
{
    layout_.reset();
}

void TextField::setText(const std::string& text)
{
    if (text == text_)
        return;
    text_ = text;
    invalidate();
}

void TextField::setFormat(const TextFormat& format)
{
    format_ = format;
    invalidate();
}

void TextField::setEmbedFonts(bool embedded)
{
    embedFonts_ = embedded;
    invalidate();
}

void TextField::setWordWrap(bool wrap)
{
    wordWrap_ = wrap;
    invalidate();
}

void TextField::setAutoSize(AutoSize autoSize)
{
    // The layout stays valid, because auto-size is applied only when width, height or x is read.
    autoSize_ = autoSize;
}

void TextField::setWidth(double width)
{
    width_ = std::max(0.0, width);
    // Without word wrap the width has no influence on the line breaks.
    if (wordWrap_)
        invalidate();
}

void TextField::setHeight(double height)
{
    height_ = std::max(0.0, height);
}

void TextField::setPosition(double x, double y)
{
    x_ = x;
    y_ = y;
}

void TextField::setFilter(std::optional<BitmapFilter> filter)
{
    filter_ = std::move(filter);
}

void TextField::setShadowColor(uint32_t argb)
{
    shadowColor_ = argb;
}

const TextLayout& TextField::layout() const
{
    if (!layout_) {
        // 0 stands for no wrapping, so a box narrower than its gutters passes 0.001 instead. A box
        // 100 wide wraps at 96.
        const double wrap = wordWrap_ ? std::max(width_ - 2 * GUTTER, 1e-3) : 0;
        layout_ = std::make_unique<TextLayout>(TextLayout::compute(text_, format_, embedFonts_, wrap));
    }
    return *layout_;
}

double TextField::width() const
{
    // With word wrap the set width stays, since the lines were broken to it; only the height
    // follows the text.
    if (autoSize_ != AutoSize::NONE && !wordWrap_)
        return layout().textWidth + 2 * GUTTER;
    return width_;
}

double TextField::height() const
{
    if (autoSize_ != AutoSize::NONE)
        return layout().textHeight + 2 * GUTTER;
    return height_;
}

double TextField::x() const
{
    if (autoSize_ == AutoSize::NONE || autoSize_ == AutoSize::LEFT || wordWrap_)
        return x_;
    // With a set width of 100 and a box grown to 60, CENTER moves x by 20 and RIGHT by 40. A box
    // wider than 100 moves left.
    const double grown = width_ - width();
    return autoSize_ == AutoSize::CENTER ? x_ + grown / 2 : x_ + grown;
}

double TextField::textWidth() const
{
    return layout().textWidth;
}

double TextField::textHeight() const
{
    return layout().textHeight;
}

int TextField::numLines() const
{
    return int(layout().lines.size());
}

std::string TextField::lineText(int line) const
{
    const TextLayout& l = layout();
    if (line < 0 || size_t(line) >= l.lines.size())
        return {};
    const LaidOutLine& ll = l.lines[size_t(line)];
    // The line's bounds are byte offsets into the text, not character counts.
    return text_.substr(ll.byteStart, ll.byteEnd - ll.byteStart);
}

std::vector<std::string> TextField::familiesUsed() const
{
    return layout().families;
}

int TextField::missingCharacters() const
{
    return layout().missing;
}

Bitmap TextField::render() const
{
    // Runs before the size test, so a watcher also sees text whose box has no pixels.
    if (TextWatch::drawn && !text_.empty())
        TextWatch::drawn(text_);
    const TextLayout& l = layout();
    const int w = int(std::max(0.0, std::trunc(width())));
    const int h = int(std::max(0.0, std::trunc(height())));
    Bitmap out(w, h);
    if (out.empty())
        return out;

    std::vector<float> mask(size_t(w) * h, 0.0f);
    GlyphRasterizer& rasterizer = FontRegistry::instance().rasterizer();
    const double available = width() - 2 * GUTTER;
    const double alignFactor = format_.align == TextAlign::CENTER ? 0.5 : format_.align == TextAlign::RIGHT ? 1 : 0;
    for (size_t i = 0; i < l.lines.size(); ++i) {
        const LaidOutLine& line = l.lines[i];
        const double lineX = GUTTER + std::max(0.0, (available - line.width) * alignFactor);
        // Computed afresh from the line index, so rounding to whole pixels does not add up from
        // line to line.
        const double baseline = std::round(GUTTER + l.ascent + double(i) * (l.lineHeight() + format_.leading));
        for (size_t g = line.firstGlyph; g < line.endGlyph; ++g) {
            const PlacedGlyph& glyph = l.glyphs[g];
            if (glyph.glyph == 0)
                continue;
            const double penX = lineX + glyph.x;
            int ix = int(std::floor(penX));
            int sub = int(std::lround((penX - ix) * GlyphRasterizer::SUBPIXELS));
            // A fraction close to 1 can round up to a full pixel, which is carried over: if
            // SUBPIXELS were 4, penX 10.9 would become ix 11 and sub 0.
            if (sub == GlyphRasterizer::SUBPIXELS) {
                ++ix;
                sub = 0;
            }
            const GlyphImage& image = rasterizer.render(glyph.face, glyph.glyph, l.size, sub);
            const int left = ix + image.left;
            const int top = int(baseline - std::round(glyph.rise)) - image.top;
            // The loop bounds clip the glyph to the box, so no index falls outside the mask.
            for (int y = std::max(0, -top); y < image.height && top + y < h; ++y) {
                const uint8_t* src = image.coverage.data() + size_t(y) * image.width;
                float* dst = mask.data() + size_t(top + y) * w;
                for (int x = std::max(0, -left); x < image.width && left + x < w; ++x) {
                    const float c = src[x] / 255.0f;
                    float& m = dst[left + x];
                    // Overlapping glyphs join without exceeding full coverage: 0.5 over 0.5 gives
                    // 0.75.
                    m = m + c * (1 - m);
                }
            }
        }
    }

    // Reads the mask shifted by dx and dy, which must not be negative, or the index would run past
    // the mask.
    auto paint = [&](uint32_t rgb, float opacity, int dx, int dy) {
        const int color[3] = {int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)};
        for (int y = std::max(0, dy); y < h; ++y) {
            uint8_t* p = out.row(y);
            const float* m = mask.data() + size_t(y - dy) * w;
            for (int x = std::max(0, dx); x < w; ++x) {
                const int a = int(m[x - dx] * opacity * 255.0f + 0.5f);
                if (a <= 0)
                    continue;
                uint8_t* px = p + x * 4;
                if (a >= 255 || px[3] == 0) {
                    px[0] = uint8_t(color[0]);
                    px[1] = uint8_t(color[1]);
                    px[2] = uint8_t(color[2]);
                    px[3] = uint8_t(std::min(a, 255));
                    continue;
                }
                // Straight-alpha "over" in integers: out = a + d (255 - a) / 255.
                const int da = px[3] * (255 - a);
                // The new alpha times 255, above 0 here because a is. Black with a 128 over opaque
                // white gives 32640 + 32385 = 65025, so colour 127 and alpha 255.
                const int outA255 = a * 255 + da;
                for (int k = 0; k < 3; ++k)
                    px[k] = uint8_t((color[k] * a * 255 + px[k] * da + outA255 / 2) / outA255);
                px[3] = uint8_t((outA255 + 127) / 255);
            }
        }
    };
    // The shadow goes first so that the text covers it; its top byte scales the coverage.
    if (shadowColor_ >> 24)
        paint(shadowColor_, (shadowColor_ >> 24) / 255.0f, 1, 1);
    paint(format_.color, 1.0f, 0, 0);
    // The filter works on text and shadow together, so a glow surrounds both.
    if (filter_)
        filter_->apply(out);
    return out;
}

void TextField::drawOnto(Bitmap& canvas, const Matrix2D& matrix, const DrawOptions& options) const
{
    Matrix2D placed = Matrix2D::translation(x(), y());
    // The position is applied before the matrix: x 10 under a scale of 2 lands at 20.
    placed.concat(matrix);
    canvas.draw(render(), placed, options);
}

} // namespace plat
