/*
 * Draws the question into a single window bitmap and lays three buttons over it. The pictures are
 * requested in the constructor and used in create(). OK, Cancel and the back key all end in
 * answer(), which closes the dialog before it runs the callback, while the store button acts on
 * its own and leaves the dialog standing.
 */
#include "tav/title/TovanelMessageDialog.h"

#include "tav/data/GameSetting.h"
#include "tav/title/AccountDialogParts.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/TextButton.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/util/ZoU.h"

namespace tav {

using zokr::Zo;
using Parts = AccountDialogParts;

namespace {

constexpr int BUTTON_WIDTH = 210;
constexpr int BUTTON_HEIGHT = 81;

} // namespace

// Without a title the heading falls back to the "message.title" text.
TovanelMessageDialog::TovanelMessageDialog(std::string message, std::function<void(int)> callback,
                                           std::optional<std::string> title)
    : message_(std::move(message))
    , callback_(std::move(callback))
    , title_(title ? std::move(*title) : GameSetting::getUIText("message.title"))
{
    loadUi("dotline");
    loadLocale("txt_ok2");
    loadLocale("txt_cancel");
}

std::string TovanelMessageDialog::storeAddress()
{
    // Every platform other than Android gets the App Store entry.
    return GameSetting::getOtherText(Zo::isAndroidPlatform() ? "url.tovanel.googleplay" : "url.tovanel.appstore");
}

void TovanelMessageDialog::create()
{
    ForeDrawingLayer fore;
    const double left = Parts::centredX(WIDTH);
    const double top = Parts::centredY(HEIGHT);
    plat::Bitmap window = Parts::window(Parts::WINDOW, WIDTH, HEIGHT);
    Parts::Text title;
    title.size = 35;
    Parts::drawHeading(window, title_, title, 25, 8, picture("dotline"), 61);
    // The box starts at 63 and is 152 high, so it ends at 215, where the lower rule is drawn. At
    // 554 wide it leaves 3 pixels free on either side of the 560 window.
    const plat::Bitmap box(554, 152, 0xF5FAFAF2);
    window.copyPixels(box, box.rect(), 3, 63, true);
    Parts::drawRule(window, picture("dotline"), 3, 215, WIDTH - 6);
    Parts::Text message;
    message.size = 25;
    message.width = 480;
    message.align = plat::TextAlign::LEFT;
    message.color = 0xFF268080;
    Parts::drawText(window, message_, message, (WIDTH - 480) / 2, 80);
    add(Parts::veil(window, left, top));

    // The buttons' top edge: 408 - 13 - 81 puts it 314 below the window's top.
    const double bottom = top + HEIGHT - 13 - BUTTON_HEIGHT;
    okButton_ = Parts::button(picture("txt_ok2"), BUTTON_WIDTH, BUTTON_HEIGHT, PlateButton::ORANGE);
    cancelButton_ = Parts::button(picture("txt_cancel"), BUTTON_WIDTH, BUTTON_HEIGHT, PlateButton::GREEN);
    cancelButton_->setType(PictureButton::TYPE_CANCEL);
    // The two places are 41 and 309 from the window's left edge, 58 pixels apart once the 210
    // width is taken off.
    Parts::placePair(*okButton_, *cancelButton_, left + 41, left + WIDTH - 41 - BUTTON_WIDTH, bottom);
    okButton_->setButtonCallback(guard([this] { answer(0); }));
    cancelButton_->setButtonCallback(guard([this] { answer(1); }));
    add(okButton_);
    add(cancelButton_);
    setHardwareBackKeyButton(cancelButton_);

    Parts::Text caption;
    caption.size = 25;
    caption.width = BUTTON_WIDTH;
    caption.wordWrap = false;
    moreGameButton_ = std::make_shared<TextButton>(BUTTON_WIDTH, BUTTON_HEIGHT, PlateButton::plate("btn_matyellow2"),
                                                   Parts::text(MORE_GAME, caption));
    // Centred above the pair: 175 from the left edge, and 227 below the window's top, which leaves
    // a gap of 6 over the lower buttons.
    moreGameButton_->x = left + (WIDTH - BUTTON_WIDTH) / 2;
    moreGameButton_->y = bottom - BUTTON_HEIGHT - 6;
    moreGameButton_->setButtonCallback(guard([] {
        const std::string address = storeAddress();
        if (!address.empty())
            zokr::ZoU::openURL(address);
    }));
    add(moreGameButton_);
    riseIn();
}

void TovanelMessageDialog::answer(int choice)
{
    // A copy for the closure, which therefore holds nothing of the dialog and can still run after
    // it has closed.
    const auto callback = callback_;
    closeThen([callback, choice] {
        if (callback)
            callback(choice);
    });
}

} // namespace tav
