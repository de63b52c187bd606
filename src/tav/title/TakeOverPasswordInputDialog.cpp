/*
 * Paints the fixed parts of the password entry into one bitmap, then lays the two live text
 * fields, the error line and the buttons over it at matching offsets. A change in either field
 * runs checkPassword(), which updates the error line and switches the OK button; create() runs it
 * once itself, so the button's first state already follows the rules. OK checks again, reads the
 * password, disposes of the fields and passes the password on through closeThen(). Cancel closes
 * with an empty function, so the callback is not run.
 */
#include "tav/title/TakeOverPasswordInputDialog.h"

#include "tav/data/GameSetting.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/title/AccountDialogParts.h"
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
// Labels are right-aligned in a column ending 10 short of the frames: it starts at 170 - 124 - 10
// = 36 and ends at 160.
constexpr double LABEL_WIDTH = 124;
constexpr double FRAME_X = 170;
// Frame positions are relative to the window. The painted frames use them as they are and the text
// fields add the window's left and top, so moving a row here moves both together.
constexpr double FRAME_Y[2] = {140, 200};

} // namespace

TakeOverPasswordInputDialog::TakeOverPasswordInputDialog(std::function<void(const std::string&)> callback)
    : callback_(std::move(callback))
{
    loadUi("dotline");
    loadLocale("txt_ok2");
    loadLocale("txt_cancel");
}

bool TakeOverPasswordInputDialog::checkHalf(const std::string& text)
{
    bool ascii = false;
    bool kana = false;
    // One pass sets a flag for each of the two sets. "ab1" sets ascii alone and passes, "ab"
    // followed by a half-width kana sets both and fails at the end, and a full-width letter
    // belongs to neither and fails at once.
    for (char32_t c : zokr::ZoUtf8::decode(text)) {
        if (c <= 127)
            ascii = true;
        else if (c >= 0xFF61 && c <= 0xFF9F)
            kana = true;
        else
            return false;
    }
    // An empty text leaves both flags false and passes, so judging it is left to checkLength().
    return !(ascii && kana);
}

bool TakeOverPasswordInputDialog::checkLength(const std::string& text)
{
    // Counted in UTF-16 units, the same measure the field's own maximum uses; a character outside
    // the basic plane counts as two.
    const size_t length = zokr::ZoUtf8::utf16Length(text);
    return length >= size_t(SC::TAKEOVER_PASSWORD_LENGTH_MIN) && length <= size_t(SC::TAKEOVER_PASSWORD_LENGTH_MAX);
}

void TakeOverPasswordInputDialog::create()
{
    ForeDrawingLayer fore;
    const bool publisher = Zo::isLocaleTovanel();
    const double left = Parts::centredX(WIDTH);
    const double top = Parts::centredY(HEIGHT, RAISE);
    plat::Bitmap window = Parts::window(Parts::WINDOW, WIDTH, HEIGHT);

    Parts::Text headline;
    headline.size = 30;
    headline.width = WIDTH - 40;
    Parts::drawText(window, GameSetting::getUIText("takeover.pass.password.use.desc"), headline, 20, 14);
    Parts::drawRule(window, picture("dotline"), 3, 60, WIDTH - 6);
    Parts::Text desc;
    desc.size = 25;
    desc.width = WIDTH - 40;
    std::string description = GameSetting::replaceFirst(GameSetting::getUIText("takeover.pass.password.input.desc"), "%1",
                                                        std::to_string(SC::TAKEOVER_PASSWORD_LENGTH_MIN));
    description = GameSetting::replaceFirst(description, "%2", std::to_string(SC::TAKEOVER_PASSWORD_LENGTH_MAX));
    Parts::drawText(window, description, desc, 20, 74);

    Parts::Text label;
    label.size = 22;
    label.width = LABEL_WIDTH;
    label.align = plat::TextAlign::RIGHT;
    label.wordWrap = false;
    const char* labels[2] = {"takeover.pass.password.input.title", "takeover.pass.password.reinput.title"};
    const plat::Bitmap frame = ScaledBitmap::createScale9GridBitmapData("mat_form", 9, 9, 2, 2, FRAME_WIDTH, FRAME_HEIGHT);
    for (int row = 0; row < 2; ++row) {
        Parts::drawText(window, GameSetting::getUIText(labels[row]), label, FRAME_X - LABEL_WIDTH - 10, FRAME_Y[row] + 8);
        // Without the frame picture the row just goes unframed; its text field is still added
        // below.
        if (!frame.empty())
            window.copyPixels(frame, frame.rect(), int(FRAME_X), int(FRAME_Y[row]), true);
    }
    Parts::drawRule(window, picture("dotline"), 3, 300, WIDTH - 6);
    add(Parts::veil(window, left, top));

    TakeOverTextField::Look look;
    look.fontSize = 25;
    look.align = plat::TextInputOptions::Align::Left;
    look.keyboard = "email";
    for (int row = 0; row < 2; ++row) {
        // The first field takes the keyboard as the dialog opens.
        look.focus = row == 0;
        auto field = std::make_shared<TakeOverTextField>(left + FRAME_X, top + FRAME_Y[row], FRAME_WIDTH, FRAME_HEIGHT,
                                                         size_t(SC::TAKEOVER_PASSWORD_LENGTH_MAX), true, true, look);
        // checkPassword() reads both fields whichever one changed, so a mismatch also clears when
        // the first field is the one corrected.
        field->setOnChange(guard([this] { checkPassword(); }));
        add(field);
        fields_[row] = field;
    }

    // The line sits at 200 + 46 + 8 = 254 within the window, between the second frame and the rule
    // at 300.
    errorLabel_ = std::make_shared<ZoTextLabel>(left + 3, top + FRAME_Y[1] + FRAME_HEIGHT + 8, 654,
                                                CommonUIDesc::gothicFontName, publisher ? 22 : 25,
                                                plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_THICK), 0xFFFF0000);
    add(errorLabel_);

    okButton_ = Parts::button(picture("txt_ok2"), 214, 82, PlateButton::ORANGE);
    // The buttons leave 20 on either side of the window's centre line: cancel spans 100 to 310 and
    // OK starts at 350.
    okButton_->x = left + WIDTH / 2 + 20;
    okButton_->y = top + HEIGHT - 82 - 13;
    okButton_->setButtonCallback(guard([this] { pressOk(); }));
    add(okButton_);
    cancelButton_ = Parts::button(picture("txt_cancel"), 210, 81, PlateButton::GREEN);
    cancelButton_->x = left + WIDTH / 2 - 20 - 210;
    cancelButton_->y = top + HEIGHT - 81 - 13;
    cancelButton_->setType(PictureButton::TYPE_CANCEL);
    cancelButton_->setButtonCallback(guard([this] { closeThen({}); }));
    add(cancelButton_);
    setHardwareBackKeyButton(cancelButton_);

    // Has to come last: checkPassword() uses both fields and the OK button without testing them
    // for null.
    checkPassword();
}

std::string TakeOverPasswordInputDialog::errorText() const { return errorLabel_ ? errorLabel_->getText() : ""; }

void TakeOverPasswordInputDialog::setError(const std::string& text)
{
    if (errorLabel_)
        errorLabel_->setText(text);
}

// Tests run in the order characters, length, equality, and the first that fails decides. A length
// failure writes no message: after a mismatch, shortening one field below the minimum leaves the
// mismatch text standing, while the OK button is disabled all the same.
bool TakeOverPasswordInputDialog::checkPassword()
{
    const std::string first = fields_[0]->text();
    const std::string second = fields_[1]->text();
    bool passes = false;
    if (!checkHalf(first) || !checkHalf(second))
        setError(GameSetting::getUIText("takeover.pass.password.input.mismatch.charactercode"));
    else if (!checkLength(first) || !checkLength(second))
        ; // the error line keeps what it shows
    else if (first != second)
        setError(GameSetting::getUIText("takeover.pass.password.input.mismatch"));
    else {
        setError("");
        passes = true;
    }
    if (passes)
        okButton_->enable();
    else
        okButton_->disable();
    return passes;
}

void TakeOverPasswordInputDialog::pressOk()
{
    // Checked again at the press: a change within the button's delay must not send a password
    // that no longer holds.
    if (!checkPassword())
        return;
    // Read before the fields are disposed of in the next step.
    const std::string password = fields_[0]->text();
    for (auto& field : fields_)
        field->dispose();
    // The closing function holds copies of the callback and the password instead of this, so it
    // needs nothing from the dialog when it runs.
    const auto callback = callback_;
    closeThen([callback, password] {
        if (callback)
            callback(password);
    });
}

void TakeOverPasswordInputDialog::dispose()
{
    // The slots are empty if create() has not run. After an OK they still hold the fields
    // pressOk() has disposed of, so a field's dispose() must bear a second call.
    for (auto& field : fields_)
        if (field)
            field->dispose();
    AccountDialog::dispose();
}

} // namespace tav
