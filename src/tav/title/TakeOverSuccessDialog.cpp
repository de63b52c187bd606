/*
 * Draws the heading and text into one window bitmap and adds a single button over it. That button
 * serves as the back key's target too, so pressing it and using the key take the same path through
 * closeThen().
 */
#include "tav/title/TakeOverSuccessDialog.h"

#include "tav/data/GameSetting.h"
#include "tav/title/AccountDialogParts.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"

#include "zokr/ZoSprite.h"

namespace tav {

using Parts = AccountDialogParts;

TakeOverSuccessDialog::TakeOverSuccessDialog(std::function<void()> callback)
    : callback_(std::move(callback))
{
    loadUi("dotline");
    loadLocale("txt_check");
}

void TakeOverSuccessDialog::create()
{
    ForeDrawingLayer fore;
    const double left = Parts::centredX(WIDTH);
    const double top = Parts::centredY(HEIGHT);
    plat::Bitmap window = Parts::window(Parts::WINDOW, WIDTH, HEIGHT);
    Parts::Text title;
    title.size = 34;
    Parts::drawHeading(window, GameSetting::getUIText("takeover.pass.success.title"), title, 20, 14, picture("dotline"), 62);
    Parts::Text desc;
    desc.size = 25;
    desc.width = WIDTH - 40;
    Parts::drawText(window, GameSetting::getUIText("takeover.pass.success.desc"), desc, 20, 80);
    add(Parts::veil(window, left, top));

    button_ = Parts::button(picture("txt_check"), 214, 82, PlateButton::ORANGE);
    // Centred: (560 - 214) / 2 = 173 from the window's left, with the bottom edge 13 above the
    // window's.
    button_->x = left + (WIDTH - 214) / 2;
    button_->y = top + HEIGHT - 82 - 13;
    button_->setType(PictureButton::TYPE_CANCEL);
    // callback_ is handed over at the press, and closeThen() decides when it runs.
    button_->setButtonCallback(guard([this] { closeThen(callback_); }));
    add(button_);
    setHardwareBackKeyButton(button_);
    riseIn();
}

} // namespace tav
