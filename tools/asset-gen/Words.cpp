/*
 * Sets a caption in its locale's font, finds the size at which it fits a box, and blends the
 * finished words onto the canvas. One text field serves both measuring and rendering, so its
 * format and width must be set again before each new use. The rendered ink supplies only coverage:
 * colour, opacity and outline are worked out pixel by pixel in a second bitmap, which is then
 * placed in the box, squeezed across if the style allows it.
 */
#include "tools/asset-gen/Words.h"

#include "platform/bitmap/TextField.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Locales are compared whole, so "zh" or "ko-KR" gets the last font, as "en" does.
std::string Words::fontOf(const std::string& locale)
{
    // "__" names one installed family; characters it lacks come from any font that has them.
    if (locale.empty() || locale == "ja")
        return "__Noto Sans CJK JP";
    if (locale == "ko")
        return "__Noto Sans CJK KR";
    if (locale == "zh-TW")
        return "__Noto Sans CJK TC";
    if (locale == "zh-CN")
        return "__Noto Sans CJK SC";
    if (locale == "th")
        return "__Loma";
    return "__DejaVu Sans";
}

void Words::draw(plat::Bitmap& canvas, const std::string& text, const std::string& locale, int x, int y, int w, int h,
                 const Style& style)
{
    // A box of 4 pixels or less either way is left untouched, as it is for empty text.
    if (text.empty() || w <= 4 || h <= 4)
        return;
    plat::TextField field;
    plat::TextFormat format;
    format.font = fontOf(locale);
    format.bold = style.bold;
    // Only the RGB part goes to the field; the colour's alpha is applied when ink and outline are
    // blended.
    format.color = style.color & 0xFFFFFF;
    field.setText(text);
    field.setWidth(4096);
    const double room = 2 * style.outlineWidth + 2 * plat::TextField::GUTTER;
    // Leaves the field set to the size it tried, which the lines after each call rely on.
    // Condensing counts the words at their narrowed width.
    auto fits = [&](double size) {
        format.size = size;
        field.setFormat(format);
        return field.textWidth() * style.condense <= w - room && field.textHeight() <= h - room + 2;
    };
    // The largest size whose words fit, from the box's height down: measured once, scaled, then
    // stepped down the last pixels.
    double size = std::max(6.0, std::min(style.maxSize, std::floor(double(h) - room)));
    // Width grows about in step with size: at size 32, words 300 wide with 150 to spare go to
    // floor(32 * 150 / 300) = 16.
    if (!fits(size) && field.textWidth() > 0)
        size = std::max(6.0, std::floor(size * (w - room) / (field.textWidth() * style.condense)));
    // Size 6 is the floor, and is taken even where the words still do not fit.
    while (size > 6 && !fits(size))
        size -= 1;
    // When the loop stops at 6 it has not tried that size, so the field may still be set to a
    // larger one.
    fits(size);
    const int o = std::max(0, style.outlineWidth);
    int boxW = 0, boxH = 0;
    // Shrinks the field to its text, so a later measurement must widen it again first.
    auto render = [&] {
        boxW = int(std::ceil(field.textWidth() + 2 * plat::TextField::GUTTER + 2));
        boxH = int(std::ceil(field.textHeight() + 2 * plat::TextField::GUTTER));
        field.setWidth(boxW);
        field.setHeight(boxH);
        return field.render();
    };
    plat::Bitmap ink = render();
    // The rows the strokes take, first and last; the line's own box where nothing is drawn.
    auto strokeRows = [](const plat::Bitmap& b) {
        int first = b.height(), last = -1;
        for (int py = 0; py < b.height(); ++py)
            for (int px = 0; px < b.width(); ++px)
                if (b.getPixel32(px, py) >> 24) {
                    first = std::min(first, py);
                    last = py;
                    break;
                }
        // With no strokes, the whole height is returned, which keeps the row count used as a
        // divisor below above zero.
        return last < 0 ? std::pair{0, b.height() - 1} : std::pair{first, last};
    };
    auto [inkTop, inkBottom] = strokeRows(ink);
    if (style.fillHeight) {
        // Grown until the strokes and their outline fill the height, as far as the width allows.
        const double tall = h - 2.0 * o - 2;
        const double small = size;
        // With size 20, 15 rows of strokes and 44 to fill, this starts at floor(20 * 44 / 15) =
        // 58. maxSize bounds only the first fit, not this growth.
        double grown = std::floor(small * tall / (inkBottom - inkTop + 1));
        auto measure = [&](double at) {
            format.size = at;
            field.setFormat(format);
            field.setWidth(4096);
            field.setHeight(4096);
        };
        measure(grown);
        while (grown > small && field.textWidth() * style.condense > w - room)
            measure(grown -= 1);
        // The first size whose strokes fit wins. If none above the old size does, the first ink
        // stays, with its box sizes put back for the centring below.
        for (; grown > small; measure(grown -= 1)) {
            const int keptW = boxW, keptH = boxH;
            const plat::Bitmap larger = render();
            const auto [top, bottom] = strokeRows(larger);
            if (bottom - top + 1 <= tall) {
                ink = larger;
                inkTop = top;
                inkBottom = bottom;
                break;
            }
            boxW = keptW;
            boxH = keptH;
        }
    }

    // The outline: the ink's coverage grown by the outline's width, laid under the ink.
    const int W = ink.width() + 2 * o, H = ink.height() + 2 * o;
    plat::Bitmap words(W, H, 0);
    const double inkAlpha = double(style.color >> 24) / 255, lineAlpha = double(style.outline >> 24) / 255;
    for (int py = 0; py < H; ++py)
        for (int px = 0; px < W; ++px) {
            uint32_t grown = 0;
            for (int dy = -o; dy <= o && grown < 255; ++dy)
                for (int dx = -o; dx <= o; ++dx) {
                    // Makes the brush round: for a width of 2 the limit is 5, so (2, 1) counts and
                    // the corner (2, 2) does not.
                    if (dx * dx + dy * dy > o * o + 1)
                        continue;
                    const int sx = px - o + dx, sy = py - o + dy;
                    if (sx >= 0 && sy >= 0 && sx < ink.width() && sy < ink.height())
                        grown = std::max(grown, ink.getPixel32(sx, sy) >> 24);
                }
            const int ix = px - o, iy = py - o;
            const uint32_t own = ix >= 0 && iy >= 0 && ix < ink.width() && iy < ink.height() ? ink.getPixel32(ix, iy) >> 24 : 0;
            const double a = double(own) / 255 * inkAlpha, b = o > 0 ? double(grown) / 255 * lineAlpha : 0;
            // Ink over outline: half-covered white ink (128) on a full outline of 26 gives an
            // opaque pixel with 255 * 0.502 + 26 * 0.498 = 141.
            const double out = a + b * (1 - a);
            // Skips clear pixels, which would divide by zero below.
            if (out <= 0)
                continue;
            auto ch = [&](int shift) {
                const double top = double((style.color >> shift) & 0xFF), under = double((style.outline >> shift) & 0xFF);
                return uint32_t(std::lround((top * a + under * b * (1 - a)) / out));
            };
            words.setPixel32(px, py, uint32_t(std::lround(out * 255)) << 24 | ch(16) << 16 | ch(8) << 8 | ch(0));
        }
    // Centred on the strokes when they fill the height, on the line's box otherwise.
    const double top = style.fillHeight ? std::round(y + (h - (inkBottom - inkTop + 1)) / 2.0 - inkTop - o)
                                        : y + (h - boxH) / 2 - o;
    plat::Matrix2D at;
    if (style.condense < 1 && W > w) {
        // Condensed: drawn narrower across the whole box.
        at.translate(x, top);
        // The words now span the box exactly, so they start at x; their height is not scaled.
        canvas.draw(words.scaled(w, H), at);
        return;
    }
    // Centres the text's box and steps back by the outline's margin: with w 100, boxW 60 and o 2,
    // the 64 wide picture starts at x + 18.
    at.translate(x + (w - boxW) / 2 - o, top);
    canvas.draw(words, at);
}

} // namespace assetgen
