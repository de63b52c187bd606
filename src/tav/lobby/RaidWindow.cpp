/*
 * Computes a panel's place on the screen and draws the static parts of a window into a bitmap,
 * then mounts the live parts, list and close button, on a dialog. The position fixed in the
 * constructor is the base for all later drawing and placing, so callers add their own offsets to x
 * and y.
 */
#include "tav/lobby/RaidWindow.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/SwipeableGroup.h"

#include "zokr/Zo.h"
#include "zokr/ZoState.h"

#include <algorithm>
#include <cmath>

namespace tav {

namespace gc = panelcanvas;

// Centred positions are floored to whole pixels; offsetY counts only when top is negative.
RaidWindow::RaidWindow(int w, int h, double top, double offsetY)
    : x(std::floor((zokr::Zo::width - w) / 2.0))
    , y(top >= 0 ? top : std::floor((zokr::Zo::height - h) / 2.0 + offsetY))
    , width(w)
    , height(h)
{
}

plat::Bitmap RaidWindow::compose(uint32_t curtain, const std::string& title, double titleSize, int titleBand) const
{
    plat::Bitmap canvas(int(zokr::Zo::width), int(zokr::Zo::height), curtain);
    plat::Bitmap panel(width, height);
    // The fill is inset 4 px on each side so that the frame drawn next covers its edge.
    gc::drawAt(panel, gc::box(width - 8, height - 8, FILL), 4, 4);
    gc::drawAt(panel, gc::frame("mat_unit", 15, width, height), 0, 0);
    if (!title.empty()) {
        auto field = gc::text(titleSize, width - 100, 0xFFFFFFFF, plat::TextAlign::CENTER);
        // Centred in the title band but never above 4 px: in a band of 62 a field 40 high starts
        // at 11, one 60 high at 4.
        gc::place(panel, *field, title, 50, std::max(4.0, (titleBand - field->height()) / 2));
    }
    canvas.copyPixels(panel, panel.rect(), int(x), int(y), true);
    return canvas;
}

void RaidWindow::band(plat::Bitmap& canvas, int top, int w, int h, const Picture& dotline, uint32_t shade) const
{
    const double left = x + (width - w) / 2.0;
    gc::drawAt(canvas, gc::box(w, h, shade), left, y + top);
    if (!dotline || dotline->empty())
        return;
    // Stretched to the band's width and kept at least 2 px thick.
    const plat::Bitmap line = dotline->scaled(w, std::max(2, dotline->height()));
    gc::drawAt(canvas, line, left, y + top);
    gc::drawAt(canvas, line, left, y + top + h - line.height());
}

std::shared_ptr<PictureButton> RaidWindow::closeButton() const
{
    auto button = PlateButton::makeClose(CLOSE_SIZE, CLOSE_SIZE);
    button->x = x + width - CLOSE_SIZE + 14;
    button->y = y - 14;
    return button;
}

RaidWindow::Mounted RaidWindow::mountList(zokr::ZoState& dialog, const std::shared_ptr<SwipeableGroup>& list) const
{
    ListMount mounted = ListMount::mount(dialog, list);
    list->setupScrollBar();
    mounted.addClose(dialog, closeButton(), [&dialog] {
        // Holds a reference so that the dialog outlives popState() while its own button's handler
        // is still running.
        auto keep = dialog.shared_from_this();
        zokr::Zo::popState();
    });
    return mounted;
}

void RaidWindow::moveOn(std::initializer_list<std::shared_ptr<zokr::ZoEntity>> parts, const std::function<void()>& moved)
{
    for (const auto& part : parts)
        CommonUIDesc::moveonSprite(part, 1, moved);
}

} // namespace tav
