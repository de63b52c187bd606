/*
 * Drawing helpers that let panels and dialogs paint a whole window into one bitmap before handing
 * it to a sprite. Missing art is tolerated throughout: a frame falls back to a flat colour, and an
 * absent picture, dotted line or robo definition draws nothing. The functions keep no state of
 * their own.
 */
#include "tav/gacha/GachaCanvas.h"

#include "tav/data/GameSetting.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/ui/CardCost.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiTextFields.h"

#include <algorithm>
#include <cmath>

namespace tav::gachacanvas {

std::shared_ptr<plat::TextField> text(const std::string& content, double size, double width, uint32_t color,
                                      plat::TextAlign align, Glow glow, const std::string& font)
{
    UiTextStyle style;
    style.font = font.empty() ? CommonUIDesc::gothicFontName : font;
    style.size = size;
    style.width = width;
    style.color = color;
    style.align = align;
    // With Glow::NONE neither branch runs and the style keeps its default filter.
    if (glow == Glow::BLACK)
        style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    else if (glow == Glow::THICK)
        style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_THICK);
    return UiTextFields::make(style, content);
}

plat::Bitmap frame(const std::optional<plat::Bitmap>& picture, int gridX, int gridY, int gridW, int gridH, int w, int h,
                   uint32_t fallback)
{
    // A computed size of zero or less still yields a bitmap of at least one pixel.
    w = std::max(1, w);
    h = std::max(1, h);
    // A picture no larger than its centre cannot be stretched around it.
    if (!picture || picture->empty() || picture->width() <= gridX + gridW || picture->height() <= gridY + gridH)
        return plat::Bitmap(w, h, fallback);
    // Reached only when the picture has pixels beyond the centre on both axes: with a grid of 15 +
    // 2, a picture 17 wide gets the plain box and one 18 wide is stretched.
    return ScaledBitmap::createScale9GridBitmapData(*picture, gridX, gridY, gridW, gridH, w, h);
}

plat::Bitmap frame(const std::string& name, int gridX, int gridY, int gridW, int gridH, int w, int h, uint32_t fallback)
{
    return frame(builtIn(name), gridX, gridY, gridW, gridH, w, h, fallback);
}

void drawAt(plat::Bitmap& canvas, const plat::Bitmap& picture, double x, double y)
{
    if (picture.empty())
        return;
    // lround takes halves away from zero, so a centring offset of 2.5 lands on 3 and -2.5 on -3.
    canvas.copyPixels(picture, picture.rect(), int(std::lround(x)), int(std::lround(y)), true);
}

void drawAt(plat::Bitmap& canvas, plat::TextField& field, double x, double y)
{
    // Moves the caller's field, which keeps this position afterwards.
    field.setPosition(x, y);
    field.drawOnto(canvas);
}

std::optional<plat::Bitmap> builtIn(const std::string& name)
{
    const auto picture = CommonUIDesc::builtIn(name);
    // A missing picture and an empty one give the same result, so callers have a single case to
    // test.
    if (!picture || picture->bitmap.empty())
        return std::nullopt;
    return picture->bitmap;
}

void dotLine(plat::Bitmap& canvas, const std::shared_ptr<const plat::Bitmap>& dotline, int x, int y, int width)
{
    if (!dotline || dotline->empty() || width <= 0)
        return;
    // Only the width is stretched; the line keeps its own height.
    const plat::Bitmap line = dotline->scaled(width, dotline->height());
    canvas.copyPixels(line, line.rect(), x, y, true);
}

bool isMaterial(int32_t roboId)
{
    const auto def = GameSetting::getRoboDef(roboId);
    return def && def->isMaterial();
}

void drawCost(plat::Bitmap& canvas, int32_t roboId, double x, double y)
{
    const auto def = GameSetting::getRoboDef(roboId);
    // isMaterial is false for an unknown id as well, so the definition has to be tested separately
    // before its cost is read.
    if (def && !isMaterial(roboId))
        CardCost::stamp(canvas, def->cost, 0xFFFFFFFF, x, y);
}

} // namespace tav::gachacanvas
