/*
 * Runs a dialog window from loading to its answer. The constructor starts the picture loads,
 * isLoaded() holds until they are done, and create() then stacks veil, window bitmap and buttons,
 * with the subclass painting its content through drawWindow() on the way. Both buttons end in
 * answer(), which passes the choice and the drawing layer saved by create() to the answer object.
 */
#include "tav/shop/ShopDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <algorithm>
#include <cmath>

namespace tav {

using zokr::Zo;
namespace dc = panelcanvas;

ShopDialog::ShopDialog(Look look, Callback callback)
    : loads_(std::make_shared<UiLoads>())
    , look_(std::move(look))
    , answer_(std::move(callback))
{
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    // A close-only dialog builds no confirming button, so its caption is not requested.
    if (!look_.closeOnly)
        assets.loadLocaleUI(look_.confirmCaption, loads_->into(look_.confirmCaption));
    assets.loadLocaleUI(look_.cancelCaption, loads_->into(look_.cancelCaption));
}

bool ShopDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

void ShopDialog::drawRules(plat::Bitmap& window, std::initializer_list<int> at) const
{
    // Without the picture the window goes without rules. At a width of 510 the line is scaled to
    // 498, leaving 6 on either side, and is at least 2 high.
    const auto dotline = loads_->get("dotline");
    if (!dotline || dotline->empty())
        return;
    const plat::Bitmap line = dotline->scaled(look_.width - 12, std::max(2, dotline->height()));
    for (int y : at)
        dc::drawAt(window, line, 6, y);
}

void ShopDialog::drawBand(plat::Bitmap& window, int top, int height) const
{
    dc::drawAt(window, dc::box(look_.width - 12, height, BAND_FILL), 6, top);
}

void ShopDialog::create()
{
    // The default layer is global, so its old value is kept before the switch, for answer() to
    // hand on.
    savedLayer_ = Zo::defaultDrawingLayer;
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_FORE;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    // Rounded down to whole coordinates: a window of 510 on a screen of 855 starts at 172, not
    // 172.5.
    windowX_ = std::floor((Zo::width - look_.width) / 2);
    windowY_ = std::floor((Zo::height - look_.height) / 2);

    auto veil = std::make_shared<zokr::ZoSprite>(0, 0);
    veil->load(plat::Bitmap(int(Zo::width), int(Zo::height), VEIL));
    add(veil);
    // The frame over a solid fill, so that the screens below do not show through the window.
    plat::Bitmap window(look_.width, look_.height);
    dc::drawAt(window, dc::box(look_.width - 8, look_.height - 8, WINDOW_FILL), 4, 4);
    dc::drawAt(window, dc::frame("mat_unit", 15, look_.width, look_.height), 0, 0);
    // Runs after the fill and the frame, so the subclass's content lies over both, and before the
    // bitmap is loaded into its sprite.
    drawWindow(window);
    auto back = std::make_shared<zokr::ZoSprite>(windowX_, windowY_);
    back->load(window);
    add(back);

    cancel_ = PlateButton::make(loads_->get(look_.cancelCaption), BUTTON_WIDTH, BUTTON_HEIGHT,
                                look_.closeOnly ? PlateButton::ORANGE : PlateButton::GREEN);
    cancel_->setType(ButtonBase::TYPE_CANCEL);
    cancel_->setButtonCallback(guard([this] { answer(1); }));
    cancel_->y = windowY_ + look_.height - 14 - BUTTON_HEIGHT;
    add(cancel_);
    if (look_.closeOnly) {
        cancel_->x = windowX_ + (look_.width - BUTTON_WIDTH) / 2.0;
    } else {
        confirm_ = PlateButton::make(loads_->get(look_.confirmCaption), BUTTON_WIDTH, BUTTON_HEIGHT, PlateButton::ORANGE);
        confirm_->setType(look_.confirmSound);
        confirm_->setButtonCallback(guard([this] { answer(0); }));
        // Needs cancel_->y set already, as that height is passed on here. At a width of 510 the
        // two slots lie 30 and 270 from the window's left edge.
        PlateButton::placeConfirmation(*confirm_, *cancel_, windowX_ + BUTTON_MARGIN,
                                       windowX_ + look_.width - BUTTON_MARGIN - BUTTON_WIDTH, cancel_->y);
        add(confirm_);
        CommonUIDesc::moveonSprite(confirm_, 1);
    }
    setHardwareBackKeyButton(cancel_);
    CommonUIDesc::moveonSprite(back, 1);
    CommonUIDesc::moveonSprite(cancel_, 1);
}

void ShopDialog::answer(int choice)
{
    answer_.give(*this, choice, savedLayer_);
}

void ShopDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
