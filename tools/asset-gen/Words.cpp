#include "tools/asset-gen/Words.h"

#include "platform/bitmap/TextField.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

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
    if (text.empty() || w <= 4 || h <= 4)
        return;
    plat::TextField field;
    plat::TextFormat format;
    format.font = fontOf(locale);
    format.bold = style.bold;
    format.color = style.color & 0xFFFFFF;
    field.setText(text);
    field.setWidth(4096);
    const double room = 2 * style.outlineWidth + 2 * plat::TextField::GUTTER;
    auto fits = [&](double size) {
        format.size = size;
        field.setFormat(format);
        return field.textWidth() * style.condense <= w - room && field.textHeight() <= h - room + 2;
    };
    // The largest size whose words fit, from the box's height down: measured once, scaled, then
    // stepped down the last pixels.
    double size = std::max(6.0, std::min(style.maxSize, std::floor(double(h) - room)));
    if (!fits(size) && field.textWidth() > 0)
        size = std::max(6.0, std::floor(size * (w - room) / (field.textWidth() * style.condense)));
    while (size > 6 && !fits(size))
        size -= 1;
    fits(size);
    const int boxW = int(std::ceil(field.textWidth() + 2 * plat::TextField::GUTTER + 2));
    const int boxH = int(std::ceil(field.textHeight() + 2 * plat::TextField::GUTTER));
    field.setWidth(boxW);
    field.setHeight(boxH);
    const plat::Bitmap ink = field.render();

    // The outline: the ink's coverage grown by the outline's width, laid under the ink.
    const int o = std::max(0, style.outlineWidth);
    const int W = ink.width() + 2 * o, H = ink.height() + 2 * o;
    plat::Bitmap words(W, H, 0);
    const double inkAlpha = double(style.color >> 24) / 255, lineAlpha = double(style.outline >> 24) / 255;
    for (int py = 0; py < H; ++py)
        for (int px = 0; px < W; ++px) {
            uint32_t grown = 0;
            for (int dy = -o; dy <= o && grown < 255; ++dy)
                for (int dx = -o; dx <= o; ++dx) {
                    if (dx * dx + dy * dy > o * o + 1)
                        continue;
                    const int sx = px - o + dx, sy = py - o + dy;
                    if (sx >= 0 && sy >= 0 && sx < ink.width() && sy < ink.height())
                        grown = std::max(grown, ink.getPixel32(sx, sy) >> 24);
                }
            const int ix = px - o, iy = py - o;
            const uint32_t own = ix >= 0 && iy >= 0 && ix < ink.width() && iy < ink.height() ? ink.getPixel32(ix, iy) >> 24 : 0;
            const double a = double(own) / 255 * inkAlpha, b = o > 0 ? double(grown) / 255 * lineAlpha : 0;
            const double out = a + b * (1 - a);
            if (out <= 0)
                continue;
            auto ch = [&](int shift) {
                const double top = double((style.color >> shift) & 0xFF), under = double((style.outline >> shift) & 0xFF);
                return uint32_t(std::lround((top * a + under * b * (1 - a)) / out));
            };
            words.setPixel32(px, py, uint32_t(std::lround(out * 255)) << 24 | ch(16) << 16 | ch(8) << 8 | ch(0));
        }
    plat::Matrix2D at;
    if (style.condense < 1 && W > w) {
        // Condensed: drawn narrower across the whole box.
        at.translate(x, y + (h - boxH) / 2 - o);
        canvas.draw(words.scaled(w, H), at);
        return;
    }
    at.translate(x + (w - boxW) / 2 - o, y + (h - boxH) / 2 - o);
    canvas.draw(words, at);
}

} // namespace assetgen
