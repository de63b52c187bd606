/*
 * Composes dialog windows as bitmaps: a frame is made first, headings, texts and rules are drawn
 * into it, and veil() finally stamps it onto a canvas-sized sprite. The helpers keep no state of
 * their own, and missing pictures lead to a plain window or no rule instead of a failed dialog.
 */
#include "tav/title/AccountDialogParts.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/render/ZoEmbeddedImage.h"

#include <algorithm>
#include <cmath>

namespace tav {

using zokr::Zo;

plat::Bitmap AccountDialogParts::window(const std::string& frame, double width, double height)
{
    plat::Bitmap bitmap = ScaledBitmap::createScale9GridBitmapData(frame, 15, 15, 2, 2, width, height);
    // The substitute has the size that was asked for, so everything placed by window coordinates
    // still lands where it should.
    if (bitmap.empty())
        bitmap = plat::Bitmap(int(width), int(height), 0xFFFFFFFF);
    return bitmap;
}

std::shared_ptr<zokr::ZoSprite> AccountDialogParts::veil(const plat::Bitmap& window, double x, double y)
{
    plat::Bitmap veil(int(Zo::width), int(Zo::height), VEIL_COLOR);
    // The window's pixels go into the veil here, so whatever belongs in the window has to be drawn
    // before this call.
    veil.copyPixels(window, window.rect(), int(std::floor(x)), int(std::floor(y)), true);
    auto sprite = std::make_shared<zokr::ZoSprite>(0, 0);
    sprite->load(veil);
    return sprite;
}

// Rounded down to a whole pixel: a 708 wide window on a 961 wide canvas gives 126.5, so 126.
double AccountDialogParts::centredX(double width) { return std::floor((Zo::width - width) / 2); }

// `raise` comes off after the rounding, so a fractional raise would leave a fractional position.
double AccountDialogParts::centredY(double height, double raise) { return std::floor((Zo::height - height) / 2) - raise; }

std::shared_ptr<plat::TextField> AccountDialogParts::text(const std::string& content, const Text& style)
{
    UiTextStyle look;
    look.width = style.width;
    look.font = CommonUIDesc::gothicFontName;
    look.size = style.size;
    look.color = style.color;
    look.align = style.align;
    look.bold = true;
    look.wordWrap = style.wordWrap;
    look.filter = style.filter ? *style.filter : plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    return UiTextFields::make(look, content);
}

double AccountDialogParts::drawText(plat::Bitmap& onto, const std::string& content, const Text& style, double x, double y)
{
    auto field = text(content, style);
    field->setPosition(x, y);
    field->drawOnto(onto);
    return field->height();
}

void AccountDialogParts::drawHeading(plat::Bitmap& window, const std::string& title, Text style, double margin,
                                     double top, const std::shared_ptr<const plat::Bitmap>& dotline, double ruleY)
{
    // `style` is the caller's copy, so its width can be overwritten freely: a 708 wide window with
    // a margin of 20 gives 668.
    style.width = window.width() - 2 * margin;
    drawText(window, title, style, margin, top);
    drawRule(window, dotline, 3, ruleY, window.width() - 6);
}

void AccountDialogParts::drawRule(plat::Bitmap& onto, const std::shared_ptr<const plat::Bitmap>& dotline, double x,
                                  double y, double width)
{
    if (!dotline || dotline->empty())
        return;
    // Only the width is stretched, the height stays the picture's own. The lower limit of 1 keeps
    // a zero or negative width from asking for an empty bitmap.
    const plat::Bitmap line = dotline->scaled(std::max(1, int(width)), std::max(1, dotline->height()));
    onto.copyPixels(line, line.rect(), int(x), int(y), true);
}

std::shared_ptr<const plat::Bitmap> AccountDialogParts::builtIn(const std::string& name)
{
    const auto image = CommonUIDesc::builtIn(name);
    return image ? std::make_shared<const plat::Bitmap>(image->bitmap) : nullptr;
}

std::shared_ptr<PictureButton> AccountDialogParts::button(const std::shared_ptr<const plat::Bitmap>& caption, int width,
                                                          int height, const char* plate, double captionScale)
{
    // A missing caption has to take this way, since the scaling below dereferences it; a scale of
    // 1 needs no resampling.
    if (!caption || captionScale == 1)
        return PlateButton::make(caption, width, height, plate);
    return PlateButton::make(std::make_shared<const plat::Bitmap>(ScaledBitmap::byFactor(*caption, captionScale)), width, height, plate);
}

void AccountDialogParts::placePair(PictureButton& ok, PictureButton& other, double left, double right, double y)
{
    // Only the x positions depend on the platform. With left 10 and right 300, `ok` stands at 10
    // on Android and at 300 elsewhere.
    const bool android = Zo::isAndroidPlatform();
    ok.x = android ? left : right;
    other.x = android ? right : left;
    ok.y = y;
    other.y = y;
}

} // namespace tav
