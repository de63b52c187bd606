/*
 * Offers the two ways of a take-over, issuing a code or using one, and reports the choice as an
 * int. The heading, band, texts and labels are painted into one bitmap, while the three buttons
 * are live children placed over it. A choice is handed out as the follow-up given to closeThen();
 * the close button gives none, so the caller then hears nothing.
 */
#include "tav/title/TakeOverDialog.h"

#include "tav/common/CountryDesc.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/title/AccountDialogParts.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;
using Parts = AccountDialogParts;

namespace {

// Shared by the load in the constructor and the lookup in create(), which must use the same name
// for the caption to be found.
constexpr const char* ISSUE_CAPTION = "txt_codeissue";
constexpr const char* USE_CAPTION = "txt_codeuse";
constexpr const char* YELLOW = "btn_matyellow2";
constexpr int CHOICE_BUTTON_WIDTH = 580;
constexpr int CHOICE_BUTTON_HEIGHT = 100;

} // namespace

TakeOverDialog::TakeOverDialog(std::function<void(int)> callback)
    : callback_(std::move(callback))
{
    loadUi("dotline");
    loadLocale(ISSUE_CAPTION);
    loadLocale(USE_CAPTION);
}

void TakeOverDialog::create()
{
    ForeDrawingLayer fore;
    const bool publisher = Zo::isLocaleTovanel();
    const double left = Parts::centredX(WIDTH);
    const double top = Parts::centredY(HEIGHT);
    plat::Bitmap window = Parts::window(Parts::WINDOW, WIDTH, HEIGHT);

    Parts::Text title;
    title.size = 50;
    title.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_THICK);
    Parts::drawHeading(window, GameSetting::getUIText("takeover.pass.title"), title, 20, 14, picture("dotline"), 84);
    plat::Bitmap band(int(WIDTH - 6), 150, 0x33000000);
    // Covers 86 to 236, where the closing rule is drawn, so the band's height and that rule's y
    // have to change together.
    window.copyPixels(band, band.rect(), 3, 86, true);
    Parts::drawRule(window, picture("dotline"), 3, 236, WIDTH - 6);

    Parts::Text first;
    // Thai takes precedence over the edition: a publisher build in Thai gets 24, not 26.
    first.size = Zo::getLocale() == CountryDesc::TH ? 24 : publisher ? 26 : 29;
    first.width = WIDTH - 80;
    first.align = plat::TextAlign::LEFT;
    const double firstHeight = Parts::drawText(window, GameSetting::getUIText("takeover.pass.desc.1"), first, 40, 96);
    Parts::Text second;
    second.size = publisher ? 22 : 25;
    second.width = WIDTH - 80;
    second.color = 0xFFFFFF00;
    // Follows the measured height of the first text: if that is 60 px, this one starts at 160, 4
    // px below its end at 156.
    Parts::drawText(window, GameSetting::getUIText("takeover.pass.desc.2"), second, 40, 100 + firstHeight);

    Parts::Text label;
    label.size = 24;
    label.width = CHOICE_BUTTON_WIDTH;
    const double buttonX = (WIDTH - CHOICE_BUTTON_WIDTH) / 2;
    // Each label ends a few pixels above its button, so that its words do not sit on the plate.
    Parts::drawText(window, GameSetting::getUIText("takeover.pass.desc.code.issue"), label, buttonX, 245);
    Parts::drawText(window, GameSetting::getUIText("takeover.pass.desc.code.use"), label, buttonX, 395);
    add(Parts::veil(window, left, top));

    // Makes the handler for one choice. The callback and the choice are copied into the follow-up,
    // so it needs nothing of the dialog by the time it runs.
    auto answer = [this](int choice) {
        return guard([this, choice] {
            const auto callback = callback_;
            closeThen([callback, choice] {
                if (callback)
                    callback(choice);
            });
        });
    };
    issueButton_ = Parts::button(picture(ISSUE_CAPTION), CHOICE_BUTTON_WIDTH, CHOICE_BUTTON_HEIGHT, PlateButton::ORANGE);
    issueButton_->x = left + buttonX;
    // Each button starts 39 px below its label's top, 245 to 284 here and 395 to 434 for the
    // other, so a label and its button move together.
    issueButton_->y = top + 284;
    issueButton_->setButtonCallback(answer(CHOICE_ISSUE));
    // An account that was never stored on this device has nothing to hand over yet.
    if (publisher && DataStorage::isFirstLogin())
        issueButton_->disable();
    add(issueButton_);

    useButton_ = Parts::button(picture(USE_CAPTION), CHOICE_BUTTON_WIDTH, CHOICE_BUTTON_HEIGHT, YELLOW);
    useButton_->x = left + buttonX;
    useButton_->y = top + 434;
    useButton_->setButtonCallback(answer(CHOICE_USE));
    add(useButton_);

    closeButton_ = Parts::button(Parts::builtIn("ico_close"), 71, 73, PlateButton::ORANGE);
    // Hangs over the window's corner: its right edge ends 20 px beyond the window's, and its top
    // lies 20 px above.
    closeButton_->x = left + WIDTH - 71 + 20;
    closeButton_->y = top - 20;
    closeButton_->setType(PictureButton::TYPE_CANCEL);
    closeButton_->setButtonCallback(guard([this] { closeThen({}); }));
    add(closeButton_);
    setHardwareBackKeyButton(closeButton_);

    riseIn();
}

} // namespace tav
