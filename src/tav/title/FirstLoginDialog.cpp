/*
 * Runs the name entry from typing to the server's answer. The constructor starts the picture loads
 * and takes the push token, and create builds the window from those pictures. A press on OK leads
 * through the confirmation to send, and answered either shows an error or closes the dialog.
 * publisher_ together with the Korean locale moves the length check from typing to the press, so
 * create and pressOk must agree on that condition.
 */
#include "tav/title/FirstLoginDialog.h"

#include "tav/title/FirstRunLook.h"
#include "tav/ui/NativeInputField.h"
#include "tav/title/UserNameConfirmDialog.h"

#include "tav/common/PushNotificationManager.h"
#include "tav/common/RsrcManager.h"
#include "tav/common/TimeZoneUtil.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/ServerText.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/FirstLoginInfo.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/UserData.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/ResponseMismatchError.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/util/ZoNumber.h"

#include "platform/app/TextInputField.h"

namespace tav {

using zokr::Zo;

namespace {

constexpr double WIDTH = 660;
constexpr double HEIGHT = 408;
constexpr double PUBLISHER_LIFT = 50;
constexpr int FRAME_WIDTH = 416;
constexpr int FRAME_HEIGHT = 46;
constexpr double FIELD_WIDTH = 400;
constexpr double FIELD_HEIGHT = 50;

// Element i of the reply: a number, a one-element int list or a decimal text.
int32_t numberAt(const Value& reply, size_t i)
{
    // A reply of [0, [540]] reads as 0 at index 0 and 540 at index 1. An index past the end or an
    // element of another shape gives 0, so a caller cannot tell it from a real 0.
    if (reply.isList() && i < reply.asList().size()) {
        const Value& element = reply.asList()[i];
        if (element.isNumber())
            return zokr::ZoNumber::toInt32(element.asNumber());
        if (element.isList() && !element.asList().empty() && element.asList().front().isNumber())
            return zokr::ZoNumber::toInt32(element.asList().front().asNumber());
        if (element.isText())
            return ServerText::leadingNumber(element.asText());
    }
    return 0;
}

} // namespace

FirstLoginDialog::FirstLoginDialog(Callback callback)
    : callback_(std::move(callback))
    , publisher_(Zo::isLocaleTovanel())
    , loads_(std::make_shared<UiLoads>())
{
    FirstRunLook::load(*loads_, "dotline", false);
    FirstRunLook::load(*loads_, "txt_ok2", true);
    // The token held now goes with the record; one that arrives later does not.
    pushToken_ = PushNotificationManager::getPushToken().value_or("");
    if (const auto local = DataStorage::getLocalData()) {
        local->setPushToken(pushToken_);
        DataStorage::saveLocalData();
    }
}

FirstLoginDialog::~FirstLoginDialog() = default;

// create draws the pictures requested by the constructor, so the state does not count as loaded
// until those loads are done.
bool FirstLoginDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

std::shared_ptr<FirstLoginDialog> FirstLoginDialog::show(Callback callback)
{
    auto dialog = std::make_shared<FirstLoginDialog>(std::move(callback));
    ZoUtil::pushState(dialog);
    return dialog;
}

size_t FirstLoginDialog::trimmedLength(const std::string& name)
{
    // Only spaces and tabs are cut. For "  ab " the first kept position is 2 and the last 3, so
    // two characters are measured; a name of blanks alone has length 0.
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string::npos)
        return 0;
    return plat::TextInputField::utf16Length(name.substr(first, name.find_last_not_of(" \t") - first + 1));
}

void FirstLoginDialog::create()
{
    const double lift = publisher_ ? PUBLISHER_LIFT : 0;
    FirstRunLook::Window window = FirstRunLook::window(0x80, WIDTH, HEIGHT, lift);
    FirstRunLook::band(window, 654, 63, 242, FirstRunLook::picture(*loads_, "dotline"));
    FirstRunLook::text(window, GameSetting::getUIText("login.first.title"), 33, plat::TextAlign::CENTER, 0, 10, WIDTH);
    FirstRunLook::text(window, GameSetting::getUIText("login.first.desc"), 25, plat::TextAlign::CENTER, 0, 166, WIDTH);
    const plat::Bitmap frame = ScaledBitmap::createScale9GridBitmapData("mat_form", 9, 9, 2, 2, FRAME_WIDTH, FRAME_HEIGHT);
    // The centred frame starts 122 from the window's left edge. In the publisher layout it moves
    // to 102 and so ends at 518, clear of the OK button that starts at 530; unmoved it would end
    // at 538 and run under it.
    const double frameX = window.x + (WIDTH - FRAME_WIDTH) / 2 - (publisher_ ? 20 : 0);
    const double frameY = window.y + 98;
    // The canvas belongs to a sprite placed VEIL_OVERHANG above the origin, so drawing into it
    // adds that overhang to y. The field, label and button are added to the dialog itself and use
    // plain coordinates.
    window.canvas.draw(frame, plat::Matrix2D::translation(frameX, frameY + FirstRunLook::VEIL_OVERHANG));
    auto veil = std::make_shared<zokr::ZoSprite>(0, -FirstRunLook::VEIL_OVERHANG);
    veil->load(window.canvas);
    add(veil);

    auto options
        = NativeInputField::formOptions(FIELD_FONT_SIZE, plat::TextInputOptions::Align::Center, NAME_MAX_LENGTH, "contact");
    // The field's box is centred on the frame, so that the typed name, which the field centres in
    // its box, stands in the middle of the frame it is drawn in.
    input_ = std::make_shared<NativeInputField>(frameX + (FRAME_WIDTH - FIELD_WIDTH) / 2,
                                                frameY + (FRAME_HEIGHT - FIELD_HEIGHT) / 2, FIELD_WIDTH, FIELD_HEIGHT,
                                                options);
    // For this one combination typing triggers no check; pressOk makes it instead.
    const bool checkWhileTyping = !(publisher_ && Zo::getLocale() == "ko");
    input_->setOnChange(guard([this, checkWhileTyping] {
        if (checkWhileTyping)
            checkInputNameLength();
    }));
    add(input_);

    error_ = std::make_shared<ZoTextLabel>(window.x + 3, window.y + 252, 654, CommonUIDesc::gothicFontName, 25,
                                           plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_THICK), ERROR_COLOR, "center");
    error_->setText("");
    add(error_);

    const plat::Bitmap& caption = FirstRunLook::picture(*loads_, "txt_ok2");
    if (publisher_) {
        okButton_ = FirstRunLook::button(caption, FirstRunLook::ORANGE, 120, 50, 0.7);
        okButton_->x = window.x + WIDTH - 10 - 120;
        // This is 97 below the window's top, level with the name frame at 98, so the button stands
        // beside the field.
        okButton_->y = window.y + HEIGHT / 2 - 82 - 25;
        okEnabled_ = true;
    } else {
        okButton_ = FirstRunLook::button(caption, FirstRunLook::ORANGE, 214, 82);
        okButton_->x = window.x + (WIDTH - 214) / 2;
        okButton_->y = window.y + HEIGHT - 12 - 82;
        // Stays disabled until checkInputNameLength first accepts a name.
        okButton_->disable();
    }
    okButton_->setButtonCallback(guard([this] { pressOk(); }));
    add(okButton_);
    CommonUIDesc::moveonSprite(shared_from_this(), 1);
}

void FirstLoginDialog::setError(const std::string& key) { error_->setText(key.empty() ? "" : GameSetting::getUIText(key)); }

void FirstLoginDialog::enableOk()
{
    okEnabled_ = true;
    okButton_->enable();
}

bool FirstLoginDialog::checkInputNameLength()
{
    const size_t length = trimmedLength(input_->text());
    if (length < size_t(NAME_MIN) || length > size_t(NAME_MAX_LENGTH)) {
        // An OK button that is enabled stays so; the server has the last word on a name.
        setError("login.first.length");
        return false;
    }
    setError("");
    enableOk();
    return true;
}

void FirstLoginDialog::pressOk()
{
    // A name of the wrong length stops here with the error line set, before the confirmation
    // opens.
    if (publisher_ && Zo::getLocale() == "ko" && !checkInputNameLength())
        return;
    input_->setVisible(false);
    const std::string name = input_->text();
    // The name is captured by value, so what is sent is exactly what was confirmed. The field
    // returns whatever the answer; only choice 0 sends.
    UserNameConfirmDialog::show(name, guard([this, name](int choice) {
        input_->setVisible(true);
        if (choice == 0)
            send(name);
    }));
}

void FirstLoginDialog::send(const std::string& name)
{
    auto info = std::make_shared<FirstLoginInfo>();
    // The name goes out as typed, including blanks at its ends: trimmedLength measures but does
    // not change it.
    info->name = name;
    info->timeZone = TimeZoneUtil::getTimeZone();
    info->pushToken = pushToken_;
    info->locale = Zo::getLocale();
    auto packet = StrellPacketUtil::createWithObject(ServletConstants::PACKET_FIRSTLOGIN_INFO, Value::record(info));
    HttpConnector::main().sendRequest(packet, guard([this, name](const Value& reply) { answered(name, reply); }));
}

void FirstLoginDialog::answered(const std::string& name, const Value& reply)
{
    // An empty or non-list reply must be caught before numberAt, which would read it as 0 and so
    // as an accepted name.
    if (!reply.isList() || reply.asList().empty())
        throw ResponseMismatchError("the first-login answer is " + ResponseMismatchError::describe(reply));
    if (numberAt(reply, 0) != 0) {
        setError("login.first.badword");
        return;
    }
    if (UserDataWrapper::data) {
        UserDataWrapper::data->playerName = name;
        // Element 1 of an accepted reply carries the time zone offset for the player model.
        UserDataWrapper::data->timeZoneOffset = numberAt(reply, 1);
    }
    // Copied first because popState may release this dialog and callback_ with it. The callback
    // runs after the pop, so a state it pushes is not the one popped.
    const Callback callback = callback_;
    Zo::popState();
    if (callback)
        callback();
}

void FirstLoginDialog::dispose()
{
    // The field exists only once create has run. Its change handler is removed before the field is
    // disposed, so no late change reaches the dialog.
    if (input_) {
        input_->setOnChange({});
        input_->dispose();
    }
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
