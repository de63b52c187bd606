/*
 * Paints the shared look of the first-run dialogs into one bitmap and builds their buttons.
 * window() comes first: it makes the bitmap and the geometry that band(), rule() and text() then
 * draw against, so later calls paint over earlier ones. Their y counts from the window's top, and
 * each adds VEIL_OVERHANG itself because the stored window y leaves it out. Pictures are requested
 * through load() and read back under the same name with picture().
 */
#include "tav/title/FirstRunLook.h"

#include "platform/app/CanvasSize.h"
#include "tav/common/RsrcManager.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"

#include <cmath>

namespace tav {

using zokr::Zo;

FirstRunLook::Window FirstRunLook::window(uint8_t veilAlpha, double width, double height, double lift)
{
    Window out;
    // A width or height of 0 in Zo falls back to the default canvas size. The veil is pure black
    // with its alpha in the top byte.
    out.canvas = plat::Bitmap(int(Zo::width ? Zo::width : unsigned(plat::CanvasSize::width)),
        int((Zo::height ? Zo::height : unsigned(plat::CanvasSize::height)) + 2 * VEIL_OVERHANG),
        uint32_t(veilAlpha) << 24);
    out.width = width;
    out.height = height;
    out.x = std::floor((out.canvas.width() - width) / 2);
    // Centred on the visible height, without the overhang: with 640 visible, a window 400 high and
    // no lift, y is (740 - 100 - 400) / 2 = 120, and the frame lands at 170 in the bitmap.
    out.y = std::floor((out.canvas.height() - 2 * VEIL_OVERHANG - height) / 2) - lift;
    const plat::Bitmap frame = ScaledBitmap::createScale9GridBitmapData(WINDOW, 15, 15, 2, 2, width, height);
    out.canvas.draw(frame, plat::Matrix2D::translation(out.x, out.y + VEIL_OVERHANG));
    return out;
}

void FirstRunLook::band(Window& window, double bandWidth, double y, double bandHeight, const plat::Bitmap& dotline)
{
    const double x = window.x + std::floor((window.width - bandWidth) / 2);
    const double top = window.y + VEIL_OVERHANG + y;
    plat::Bitmap black(int(bandWidth), int(bandHeight), 0x26000000);
    window.canvas.draw(black, plat::Matrix2D::translation(x, top));
    rule(window, bandWidth, y, dotline);
    // Pulled up by the rule's own height so that it ends flush with the band: y 80, height 200 and
    // a 4 px rule give 276.
    rule(window, bandWidth, y + bandHeight - dotline.height(), dotline);
}

void FirstRunLook::rule(Window& window, double ruleWidth, double y, const plat::Bitmap& dotline)
{
    if (dotline.empty())
        return;
    const double x = window.x + std::floor((window.width - ruleWidth) / 2);
    const plat::Bitmap line = dotline.width() == int(ruleWidth) ? dotline : dotline.scaled(int(ruleWidth), dotline.height());
    window.canvas.draw(line, plat::Matrix2D::translation(x, window.y + VEIL_OVERHANG + y));
}

void FirstRunLook::text(Window& window, const std::string& content, double size, plat::TextAlign align, double x,
                        double y, double boxWidth, uint32_t colour, bool thick)
{
    UiTextStyle style;
    style.font = CommonUIDesc::gothicFontName;
    style.size = size;
    style.color = colour;
    style.width = boxWidth;
    style.align = align;
    style.filter = plat::BitmapFilter(thick ? CommonUIDesc::GLOW_BLACK_THICK : CommonUIDesc::GLOW_BLACK);
    auto field = UiTextFields::make(style, content);
    field->setPosition(window.x + x, window.y + VEIL_OVERHANG + y);
    field->drawOnto(window.canvas);
}

std::shared_ptr<PictureButton> FirstRunLook::button(const plat::Bitmap& caption, const char* background, int width,
                                                    int height, double captionScale)
{
    // The background must name a picture that CommonUIDesc holds, as the result is dereferenced
    // right away.
    auto frame = std::make_shared<ScaledBitmap>(CommonUIDesc::builtIn(background)->bitmap);
    frame->setScale9Grid(plat::PixelRect{15, 14, 2, 2});
    const plat::Bitmap face = captionScale == 1 ? caption : ScaledBitmap::byFactor(caption, captionScale);
    return std::make_shared<PictureButton>(face, width, height, frame);
}

bool FirstRunLook::confirmLeft() { return Zo::isAndroidPlatform(); }

void FirstRunLook::load(UiLoads& loads, const std::string& name, bool locale)
{
    if (locale)
        RsrcManager::loadLocaleUI(name, loads.into(name));
    else
        RsrcManager::loadUI(name, loads.into(name));
}

const plat::Bitmap& FirstRunLook::picture(const UiLoads& loads, const std::string& name)
{
    // Static because a reference to it is returned; a single transparent pixel leaves no mark when
    // drawn.
    static const plat::Bitmap empty(1, 1, 0);
    const auto picture = loads.get(name);
    return picture ? *picture : empty;
}

} // namespace tav
