/*
 * Drawing helpers shared by panels that compose themselves into a bitmap: stretched frames,
 * pictures, text and page arrows. Positions are rounded to whole pixels before drawing. Text goes
 * through two steps, keep() rendering a field and place() stamping the result, and the place()
 * that takes a field joins them. Missing or empty built-in pictures give a blank bitmap of the
 * requested size, so callers need no check.
 */
#include "tav/ui/PanelCanvas.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiTextFields.h"

#include "platform/bitmap/Matrix2D.h"

#include <algorithm>
#include <cmath>

namespace tav::panelcanvas {

plat::Bitmap frame(const std::string& builtIn, int corner, int w, int h)
{
    const auto image = CommonUIDesc::builtIn(builtIn);
    if (!image || image->bitmap.empty())
        return plat::Bitmap(w, h);
    const plat::Bitmap& source = image->bitmap;
    // Limits the corner so that at least one pixel is left between the two sides to stretch: a
    // source 20 px wide with a corner of 16 uses 9, leaving a middle of 2.
    const int cx = std::max(0, std::min(corner, (source.width() - 1) / 2));
    const int cy = std::max(0, std::min(corner, (source.height() - 1) / 2));
    return ScaledBitmap::createScale9GridBitmapData(source, cx, cy, std::max(1, source.width() - 2 * cx),
                                                   std::max(1, source.height() - 2 * cy), w, h);
}

void drawAt(plat::Bitmap& canvas, const plat::Bitmap& picture, double x, double y, double alpha)
{
    if (picture.empty())
        return;
    plat::DrawOptions options;
    options.color.alphaMultiplier = alpha;
    canvas.draw(picture, plat::Matrix2D::translation(std::round(x), std::round(y)), options);
}

void place(plat::Bitmap& canvas, plat::TextField& field, const std::string& value, double x, double y)
{
    place(canvas, keep(field, value), x, y);
    // keep() has moved the field to 0, 0, so it is put where its text was drawn for callers that
    // read its position.
    field.setPosition(std::round(x), std::round(y));
}

// Rendering at 0, 0 makes the stored x and y offsets from wherever the text is placed later. The
// braces evaluate in order, so both are read after render(). The field stays at 0, 0.
KeptText keep(plat::TextField& field, const std::string& value)
{
    UiTextFields::setText(field, value);
    field.setPosition(0, 0);
    return KeptText{field.render(), field.x(), field.y(), field.height()};
}

void place(plat::Bitmap& canvas, const KeptText& text, double x, double y)
{
    if (text.box.empty())
        return;
    // The offsets are added after rounding, so the text keeps the same shift from its rounded
    // position.
    canvas.draw(text.box, plat::Matrix2D::translation(std::round(x) + text.dx, std::round(y) + text.dy));
}

std::shared_ptr<plat::TextField> text(double size, double width, uint32_t color, plat::TextAlign align, bool glow,
                                      const std::string& font)
{
    UiTextStyle style;
    style.font = font.empty() ? CommonUIDesc::gothicFontName : font;
    style.size = size;
    style.width = width;
    style.color = color;
    style.align = align;
    if (glow)
        style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    return UiTextFields::make(style);
}

// Measures with text()'s default arguments, so another font may need a different width. The
// gutters of both sides are included, but an empty value gives plain 0.
double lineWidth(double size, const std::string& value)
{
    if (value.empty())
        return 0;
    auto field = text(size, 0, 0xFFFFFFFF);
    UiTextFields::setText(*field, value);
    return field->textWidth() + 2 * plat::TextField::GUTTER;
}

plat::Bitmap textBitmap(const std::string& value, const std::string& font, double size, uint32_t color)
{
    auto field = text(size, 600, color, plat::TextAlign::LEFT, true, font);
    UiTextFields::setText(*field, value);
    // The bitmap is sized by the measured text, not by the field's 600 px. Text of 100.3 by 29.5
    // gives 109 by 38, the 8 extra pixels leaving room for the glow around the start at 2, 2.
    const int w = int(std::ceil(field->textWidth())) + 8;
    const int h = int(std::ceil(field->textHeight())) + 8;
    plat::Bitmap canvas(std::max(w, 1), std::max(h, 1));
    field->setPosition(2, 2);
    field->drawOnto(canvas);
    return canvas;
}

plat::Bitmap pageArrow(bool previous, int size, double scale)
{
    const auto arrow = CommonUIDesc::builtIn("cg_arrow4");
    plat::Bitmap face(size, size);
    if (!arrow || arrow->bitmap.empty())
        return face;
    const plat::Bitmap& source = arrow->bitmap;
    // The scale is an upper limit: a source of 80 by 50 in a face of 40 with scale 1 is fitted at
    // 0.5, to 40 by 25.
    const double fit = std::min({scale, double(size) / source.width(), double(size) / source.height()});
    const plat::Bitmap shown
        = source.scaled(std::max(1, int(std::lround(source.width() * fit))), std::max(1, int(std::lround(source.height() * fit))));
    const double x = (size - shown.width()) / 2.0;
    const double y = (size - shown.height()) / 2.0;
    if (previous)
        face.draw(shown, plat::Matrix2D{-1, 0, 0, 1, std::round(x) + shown.width(), std::round(y)});
    else
        drawAt(face, shown, x, y);
    return face;
}

// Negative sizes count as 0, so a computed size may fall below nothing.
plat::Bitmap box(int w, int h, uint32_t argb) { return plat::Bitmap(std::max(w, 0), std::max(h, 0), argb); }

} // namespace tav::panelcanvas
