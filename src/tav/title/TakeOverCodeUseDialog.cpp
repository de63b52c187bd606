/*
 * Collects a take-over code and its password, lets OK through only when both are well-formed, and
 * hands them to the caller's callback. Each edit clears the error line and re-checks its own field
 * into codeOk_ or passwordOk_, which refreshOk() combines. The answer comes back through done(),
 * which closes the dialog or shows an error text. create() has to run first, because it makes the
 * fields and buttons and fixes the position of the error line.
 */
#include "tav/title/TakeOverCodeUseDialog.h"

#include "tav/data/GameSetting.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/title/AccountDialogParts.h"
#include "tav/title/TakeOverPasswordInputDialog.h"
#include "tav/title/TakeOverTextField.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/util/ZoUtf8.h"

namespace tav {

using zokr::Zo;
using Parts = AccountDialogParts;
using SC = ServletConstants;

namespace {

constexpr double FRAME_WIDTH = 416;
constexpr double FRAME_HEIGHT = 46;

} // namespace

TakeOverCodeUseDialog::TakeOverCodeUseDialog(Callback callback)
    : callback_(std::move(callback))
{
    loadUi("dotline");
    loadLocale("txt_ok2");
    loadLocale("txt_cancel");
}

std::string TakeOverCodeUseDialog::errorKeyOf(int result)
{
    switch (result) {
    case SC::TAKEOVER_RESPONSE_INVALID_CODE:
        return "takeover.pass.code.use.invalid_code";
    case SC::TAKEOVER_RESPONSE_CODE_PUBLISHED_SAME_UIID:
        return "takeover.pass.code.use.same_uiid";
    case SC::TAKEOVER_RESPONSE_DIFFERENT_PLATFORM:
        return "takeover.pass.password.use.different.platform";
    // Any result without a text of its own ends here. Success does not reach this function from
    // the dialog, as done() handles it first.
    default:
        return "takeover.pass.code.use.error";
    }
}

void TakeOverCodeUseDialog::create()
{
    ForeDrawingLayer fore;
    const bool publisher = Zo::isLocaleTovanel();
    left_ = Parts::centredX(WIDTH);
    top_ = Parts::centredY(HEIGHT, publisher ? 30 : 0);
    // The publisher edition keeps the frames left of the centre line and the buttons beside them.
    const double frameX = publisher ? WIDTH / 2 - 125 - FRAME_WIDTH / 2 : (WIDTH - FRAME_WIDTH) / 2;
    // These two place everything that belongs to a field: the description 40 px above, the painted
    // frame, the live text field and, in the publisher edition, the button beside it.
    const double codeY = 130;
    const double passwordY = 230;
    plat::Bitmap window = Parts::window(Parts::WINDOW, WIDTH, HEIGHT);

    Parts::Text title;
    title.size = 34;
    Parts::drawHeading(window, GameSetting::getUIText("takeover.pass.code.use.title"), title, 20, 14, picture("dotline"), 62);
    Parts::Text desc;
    desc.size = publisher ? 20 : 25;
    desc.width = WIDTH - 40;
    Parts::drawText(window, GameSetting::getUIText("takeover.pass.code.use.desc"), desc, 20, codeY - 40);
    Parts::drawText(window, GameSetting::getUIText("takeover.pass.password.use.desc"), desc, 20, passwordY - 40);
    const plat::Bitmap frame = ScaledBitmap::createScale9GridBitmapData("mat_form", 9, 9, 2, 2, FRAME_WIDTH, FRAME_HEIGHT);
    if (!frame.empty()) {
        window.copyPixels(frame, frame.rect(), int(frameX), int(codeY), true);
        window.copyPixels(frame, frame.rect(), int(frameX), int(passwordY), true);
    }
    Parts::Text caution;
    caution.size = publisher ? 19 : 21;
    caution.width = WIDTH - 60;
    caution.align = plat::TextAlign::LEFT;
    caution.color = 0xFFFFFF00;
    const double cautionHeight =
        Parts::drawText(window, GameSetting::getUIText("takeover.pass.code.use.caution"), caution, 30, passwordY + FRAME_HEIGHT + 8);
    errorY_ = top_ + passwordY + FRAME_HEIGHT + 12 + cautionHeight;
    add(Parts::veil(window, left_, top_));

    // The code takes any character the server may issue; the password field is masked, as the
    // issuing side's is.
    // Neither field takes the keyboard by itself: the player taps the one to type into.
    const TakeOverTextField::Look look;
    // Laid exactly over the painted frame, which is relative to the window, while the live field
    // needs left_ and top_ added.
    codeField_ = std::make_shared<TakeOverTextField>(left_ + frameX, top_ + codeY, FRAME_WIDTH, FRAME_HEIGHT,
                                                     size_t(SC::TAKEOVER_CODE_LENGTH), false, false, look);
    // An edit reaches okButton_ through refreshOk(), so no change may be reported before the
    // buttons are made further down.
    codeField_->setOnChange(guard([this] { inputTextCallback(); }));
    add(codeField_);
    passwordField_ = std::make_shared<TakeOverTextField>(left_ + frameX, top_ + passwordY, FRAME_WIDTH, FRAME_HEIGHT,
                                                         size_t(SC::TAKEOVER_PASSWORD_LENGTH_MAX), false, true, look);
    passwordField_->setOnChange(guard([this] { inputPassWordTextCallback(); }));
    add(passwordField_);

    const int buttonWidth = publisher ? 120 : 210;
    const int buttonHeight = publisher ? 50 : 81;
    // The publisher edition's small buttons take their captions at 70 %, or they run out of them.
    const double captionScale = publisher ? 0.7 : 1;
    okButton_ = Parts::button(picture("txt_ok2"), buttonWidth, buttonHeight, PlateButton::ORANGE, captionScale);
    cancelButton_ = Parts::button(picture("txt_cancel"), buttonWidth, buttonHeight, PlateButton::GREEN, captionScale);
    if (publisher) {
        // Right of the frames with a gap of 20: frameX is 354 - 125 - 208 = 21, so the buttons
        // start 21 + 416 + 20 = 457 px into the window.
        const double x = left_ + frameX + FRAME_WIDTH + 20;
        okButton_->x = x;
        okButton_->y = top_ + codeY;
        cancelButton_->x = x;
        cancelButton_->y = top_ + passwordY;
    } else {
        Parts::placePair(*okButton_, *cancelButton_, left_ + 41, left_ + WIDTH - 41 - buttonWidth,
                         top_ + HEIGHT - buttonHeight - 13);
    }
    okButton_->setButtonCallback(guard([this] { pressOk(); }));
    // Matches the two flags, which start false; only an edit that makes both true enables it.
    okButton_->disable();
    cancelButton_->setType(PictureButton::TYPE_CANCEL);
    cancelButton_->setButtonCallback(guard([this] { closeThen({}); }));
    add(okButton_);
    add(cancelButton_);
    setHardwareBackKeyButton(cancelButton_);
    riseIn();
}

void TakeOverCodeUseDialog::inputTextCallback()
{
    removeErrorLabel();
    // Counted in UTF-16 units, so a character outside the basic plane counts as two. The code must
    // have exactly the full length.
    codeOk_ = zokr::ZoUtf8::utf16Length(codeField_->text()) == size_t(SC::TAKEOVER_CODE_LENGTH);
    refreshOk();
}

void TakeOverCodeUseDialog::inputPassWordTextCallback()
{
    removeErrorLabel();
    const std::string& password = passwordField_->text();
    // The checks belong to TakeOverPasswordInputDialog, so a password rule changed there changes
    // here too.
    passwordOk_ = TakeOverPasswordInputDialog::checkHalf(password) && TakeOverPasswordInputDialog::checkLength(password);
    refreshOk();
}

void TakeOverCodeUseDialog::refreshOk()
{
    if (codeOk_ && passwordOk_)
        okButton_->enable();
    else
        okButton_->disable();
}

void TakeOverCodeUseDialog::pressOk()
{
    const std::string code = codeField_->text();
    const std::string password = passwordField_->text();
    if (code.empty() || password.empty() || !callback_)
        return;
    callback_(code, password, guard([this](int result) { done(result); }));
}

void TakeOverCodeUseDialog::done(int result)
{
    if (result == SC::TAKEOVER_RESPONSE_SUCCESS) {
        // Both fields go before the closing starts. Their pointers stay set, so dispose() later
        // calls them a second time, which TakeOverTextField has to tolerate.
        codeField_->dispose();
        passwordField_->dispose();
        closeThen({});
        return;
    }
    showErrorLabel(result);
}

void TakeOverCodeUseDialog::showErrorLabel(int result)
{
    // Without this a second failure in a row would leave the first label on screen, since
    // errorLabel_ holds just one.
    removeErrorLabel();
    errorLabel_ = std::make_shared<ZoTextLabel>(left_ + 3, errorY_, uint32_t(WIDTH - 6), CommonUIDesc::gothicFontName, 25,
                                                plat::BitmapFilter(CommonUIDesc::GLOW_BLACK), 0xFFFF0000);
    errorLabel_->setText(GameSetting::getUIText(errorKeyOf(result)));
    add(errorLabel_);
}

void TakeOverCodeUseDialog::removeErrorLabel()
{
    if (!errorLabel_)
        return;
    // Needs the pointer still set, so the reset comes last; after it errorText() is empty again.
    remove(errorLabel_);
    errorLabel_->dispose();
    errorLabel_.reset();
}

std::string TakeOverCodeUseDialog::errorText() const { return errorLabel_ ? errorLabel_->getText() : ""; }

void TakeOverCodeUseDialog::dispose()
{
    // The fields exist only after create(), and a dialog may be disposed of before that.
    if (codeField_)
        codeField_->dispose();
    if (passwordField_)
        passwordField_->dispose();
    AccountDialog::dispose();
}

} // namespace tav
