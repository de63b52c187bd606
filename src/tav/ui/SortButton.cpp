/*
 * Composes a sort tab from a background, a caption and an arrow into one bitmap. The constructor
 * prepares both backgrounds and the caption once, and refresh() picks and stacks them by the
 * current flags. A changed flag therefore shows only after the next refresh().
 */
#include "tav/ui/SortButton.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"

namespace tav {

SortButton::SortButton(int sortIndex, double x, double y, const std::string& textKey, bool descend, Callback callback)
    : ZoExtendedSprite(x, y)
    , index(sortIndex)
    , descending(descend)
    , callback_(std::move(callback))
    , active_(ScaledBitmap::createScale9GridBitmapData(CommonUIDesc::builtIn("btn_matorange")->bitmap, 15, 15, 2, 2,
                                                       WIDTH, HEIGHT))
    , inactive_(ScaledBitmap::createScale9GridBitmapData(CommonUIDesc::builtIn("btn_matgreen1")->bitmap, 15, 15, 2, 2,
                                                         WIDTH, HEIGHT))
{
    UiTextStyle style;
    // Leaves 112 of the 150 pixels to the caption, the rest being room for the arrow.
    style.width = WIDTH - 32 - 6;
    style.font = CommonUIDesc::gothicFontName;
    style.size = 21;
    style.color = 0xFFFFFFFF;
    style.align = plat::TextAlign::CENTER;
    style.bold = true;
    caption_ = UiTextFields::make(style, UiPorts::textSource().getUIText(textKey));
    // Cancelled presses count too: the tab answers every end of a press it won.
    mouseReleasedCallback = [this](zokr::ZoExtendedSprite&, double, double) {
        CommonUIDesc::playPushSound();
        if (callback_) {
            // Called through a copy, so the function being run survives if the owner drops the
            // button meanwhile.
            const Callback callback = callback_;
            callback(*this);
        }
    };
    // Comes last because it draws with the caption and the backgrounds made above.
    refresh();
}

void SortButton::refresh()
{
    // Starts from a new bitmap so that the previous arrow and background cannot show through.
    brush_ = plat::Bitmap(WIDTH, HEIGHT);
    UiCanvas::stamp(brush_, disabled ? inactive_ : active_, LayoutManager::LEFT_TOP);
    const bool shifted = zokr::Zo::isLocaleTovanel() && zokr::Zo::getLocale() != "en";
    UiCanvas::stamp(brush_, *caption_, LayoutManager::LEFT_MIDDLE, 0, shifted ? -3 : 2);
    // A disabled descending tab, for example, uses "cg_arrow1_down_green".
    const std::string arrow = std::string("cg_arrow1_") + (descending ? "down" : "up") + (disabled ? "_green" : "_yellow");
    UiCanvas::stamp(brush_, CommonUIDesc::builtIn(arrow)->bitmap, LayoutManager::RIGHT_MIDDLE, -6, descending ? 0 : -2);
    overwrite(brush_);
}

} // namespace tav
