/*
 * Works out the panel's place once from the screen size and paints dim, panel and title into one
 * screen-sized bitmap. x and y are the panel's screen coordinates, on which bands and buttons
 * build, while compose() draws the panel from 0 and shifts it when copying. Buttons are only made
 * or moved here; adding them is left to the caller.
 */
#include "tav/friends/map/SocialWindow.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"

#include "tav/data/compati/Value.h"

#include "zokr/Zo.h"

#include <algorithm>
#include <cmath>

namespace tav {

namespace gc = panelcanvas;

SocialWindow::SocialWindow(int w, int h, double offsetY)
    : x(std::floor((zokr::Zo::width - w) / 2))
    , y(std::floor((zokr::Zo::height - h) / 2 + offsetY))
    , width(w)
    , height(h)
{
}

plat::Bitmap SocialWindow::compose(const Picture& icon, const Picture& title, const std::string& titleText,
                                   const Picture& dotline) const
{
    plat::Bitmap canvas(int(zokr::Zo::width), int(zokr::Zo::height), DIM);
    plat::Bitmap panel(width, height);
    gc::drawAt(panel, gc::box(width - 8, height - 8, FILL), 4, 4);
    gc::drawAt(panel, gc::frame("mat_unit", 15, width, height), 0, 0);
    double titleX = width / 2.0;
    double iconWidth = 0;
    if (icon && !icon->empty()) {
        // Icons are only shrunk, to fit 52 px: one of 104 by 104 gets scale 0.5 and an iconWidth
        // of 60, 8 of it the gap. With a title 200 wide, the icon starts 130 left of the centre
        // and the title 70 left, so the two are centred as one. A text title is reckoned as 200
        // wide.
        const double scale = std::min(1.0, (TITLE_BAND - 10.0) / icon->height());
        iconWidth = icon->width() * scale + 8;
        const plat::Bitmap small = icon->scaled(int(icon->width() * scale), int(icon->height() * scale));
        const double titleWidth = title && !title->empty() ? title->width() : 200;
        gc::drawAt(panel, small, titleX - (iconWidth + titleWidth) / 2, (TITLE_BAND - small.height()) / 2.0);
    }
    if (title && !title->empty()) {
        gc::drawAt(panel, *title, titleX - (title->width() - iconWidth) / 2, (TITLE_BAND - title->height()) / 2.0);
    } else if (!titleText.empty()) {
        auto field = gc::text(28, width - 40 - iconWidth, 0xFFFFFFFF, plat::TextAlign::CENTER);
        gc::place(panel, *field, titleText, 20 + iconWidth, (TITLE_BAND - field->height()) / 2);
    }
    dottedLine(panel, dotline, TITLE_BAND);
    canvas.copyPixels(panel, panel.rect(), int(x), int(y), true);
    return canvas;
}

void SocialWindow::band(plat::Bitmap& canvas, int top, int h) const
{
    gc::drawAt(canvas, gc::box(width - 16, h, 0x40000000), x + 8, y + top);
}

void SocialWindow::dottedLine(plat::Bitmap& canvas, const Picture& dotline, int top) const
{
    if (!dotline || dotline->empty())
        return;
    const plat::Bitmap line = dotline->scaled(width - 12, std::max(2, dotline->height()));
    // The bitmap's width decides the coordinates: one as wide as the window is taken for the panel
    // and drawn from 0, any other for the whole canvas, where the window's offset is added.
    const bool panelCanvas = canvas.width() == width;
    gc::drawAt(canvas, line, (panelCanvas ? 0 : x) + 6, (panelCanvas ? 0 : y) + top);
}

std::shared_ptr<PictureButton> SocialWindow::closeButton() const
{
    auto button = std::make_shared<PictureButton>(ButtonPicture(CommonUIDesc::builtIn("ico_close")), CLOSE_SIZE, CLOSE_SIZE);
    button->setType(ButtonBase::TYPE_CANCEL);
    // Stands out 14 px beyond the panel's right and top edges.
    button->x = x + width - CLOSE_SIZE + 14;
    button->y = y - 14;
    return button;
}

std::shared_ptr<PictureButton> SocialWindow::confirmButton(const Picture& caption, int w, int h)
{
    auto button = PlateButton::make(caption, w, h, PlateButton::ORANGE);
    button->setType(ButtonBase::TYPE_OK);
    return button;
}

std::shared_ptr<PictureButton> SocialWindow::cancelButton(const Picture& caption, int w, int h)
{
    auto button = PlateButton::make(caption, w, h, PlateButton::GREEN);
    button->setType(ButtonBase::TYPE_CANCEL);
    button->setButtonCallback([] { zokr::Zo::popState(); });
    return button;
}

void SocialWindow::placePair(PictureButton& confirm, PictureButton& cancel, double bottom) const
{
    const double left = x + 40;
    // Both slots and the common y are reckoned from the confirming button's size, so the two
    // buttons must be equally large to line up.
    const double right = x + width - 40 - confirm.width;
    const bool android = zokr::Zo::isAndroidPlatform();
    confirm.x = android ? left : right;
    cancel.x = android ? right : left;
    confirm.y = cancel.y = y + height - confirm.height - bottom;
}

bool SocialWindow::accepted(const Value& reply)
{
    // Each test guards the next, so a reply of another shape counts as not accepted.
    return reply.isList() && !reply.asList().empty() && reply.asList()[0].isNumber() && reply.asList()[0].asNumber() == 0;
}

} // namespace tav
