/*
 * Draws the link row and carries a press on its switches through confirmation, server request and
 * stored state. create() fixes the link type for the life of the dialog; the two press handlers
 * read the stored account id and override, ask the player, and send the same packet with a
 * different request number. The switches are redrawn only from the answers, so a declined question
 * or an unanswered request leaves them as they were.
 */
#include "tav/title/AccountInterlockDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/Value.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/ResponseMismatchError.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/title/AccountDialogParts.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/SwitchButton.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/util/ZoUtf8.h"

namespace tav {

using zokr::Zo;
using Parts = AccountDialogParts;
using SC = ServletConstants;

namespace {

constexpr int SWITCH_WIDTH = 134;
constexpr int SWITCH_HEIGHT = 62;

// Takes the flag as a member pointer so that one null check serves all callers; without settings
// or rules each flag reads as off.
bool rule(bool RuleDef::*flag) { return GameSetting::def && GameSetting::def->rule && (*GameSetting::def->rule).*flag; }

std::shared_ptr<ScaledBitmap> plate(const char* name) { return PlateButton::plate(name); }

} // namespace

AccountInterlockDialog::AccountInterlockDialog()
{
    loadUi("dotline");
    loadLocale("txt_close");
    loadLocale("txt_on");
    loadLocale("txt_off");
}

// Platform and rule must both agree. Android with its rule off falls through to none, as the
// second test is for iOS only.
int AccountInterlockDialog::rowType()
{
    if (Zo::isAndroidPlatform() && rule(&RuleDef::googleIdInterlock))
        return TYPE_INTERLOCK_GOOGLE;
    if (Zo::isIOSPlatform() && rule(&RuleDef::gameCenterInterlock))
        return TYPE_INTERLOCK_GAMECENTER;
    return TYPE_INTERLOCK_NONE;
}

// A missing and an empty id both count as not linked. With an id present, any override other than
// OVERRIDE_REMOVED reads as linked, OVERRIDE_LINKED included.
bool AccountInterlockDialog::isLinked()
{
    const auto& id = DataStorage::getExUiid();
    return id && !id->empty() && DataStorage::getExUiidOverried() != OVERRIDE_REMOVED;
}

// The link type is the last part of the text key, so Google's 0 looks up
// "option.menu.option.interlock.0". It is used only where a row exists, which keeps -1 out of the
// key.
std::string AccountInterlockDialog::platformName() const
{
    return GameSetting::getUIText("option.menu.option.interlock." + std::to_string(type_));
}

void AccountInterlockDialog::create()
{
    ForeDrawingLayer fore;
    type_ = rowType();
    const double left = Parts::centredX(WIDTH);
    const double top = Parts::centredY(HEIGHT);
    plat::Bitmap window = Parts::window(Parts::WINDOW, WIDTH, HEIGHT);
    Parts::Text title;
    title.size = 37;
    Parts::drawHeading(window, GameSetting::getUIText("option.menu.option.interlock.title"), title, 20, 12, picture("dotline"), 70);
    // The band is 250 high from y 72, so it ends at 322, exactly where the lower rule is drawn.
    const plat::Bitmap band(int(WIDTH - 6), 250, 0x33000000);
    window.copyPixels(band, band.rect(), 3, 72, true);
    Parts::drawRule(window, picture("dotline"), 3, 322, WIDTH - 6);
    const double rowY = 160;
    if (type_ != TYPE_INTERLOCK_NONE) {
        Parts::Text name;
        name.size = 25;
        name.width = 360;
        name.align = plat::TextAlign::LEFT;
        Parts::drawText(window, platformName(), name, 40, rowY + 16);
    }
    // From here on positions are on the canvas, not in the window, which is why `left` and `top`
    // are added to the controls below.
    add(Parts::veil(window, left, top));

    if (type_ != TYPE_INTERLOCK_NONE) {
        const auto on = picture("txt_on");
        const auto off = picture("txt_off");
        // Both states of a switch carry the same caption, so the plate alone tells them apart.
        onSwitch_ = std::make_shared<SwitchButton>(on, on, SWITCH_WIDTH, SWITCH_HEIGHT, false, plate("btn_matgray"),
                                                   plate("btn_matyellow2"));
        offSwitch_ = std::make_shared<SwitchButton>(off, off, SWITCH_WIDTH, SWITCH_HEIGHT, false, plate("btn_matgray"),
                                                    plate("btn_matyellow2"));
        offSwitch_->setType(SwitchButton::TYPE_CANCEL);
        // Laid out from the right edge: the off switch starts at 708 - 40 - 134 = 534 from the
        // window's left, the on switch at 534 - 10 - 134 = 390.
        offSwitch_->x = left + WIDTH - 40 - SWITCH_WIDTH;
        onSwitch_->x = offSwitch_->x - 10 - SWITCH_WIDTH;
        onSwitch_->y = offSwitch_->y = top + rowY;
        onSwitch_->setButtonCallback(guard([this] { pressOn(); }));
        offSwitch_->setButtonCallback(guard([this] { pressOff(); }));
        refresh(isLinked());
        // Without a stored id there is nothing to link, so both switches are dead. An empty id
        // leaves them enabled, but both press handlers return early on it.
        if (!DataStorage::getExUiid()) {
            onSwitch_->disable();
            offSwitch_->disable();
        }
        add(onSwitch_);
        add(offSwitch_);
    }

    closeButton_ = Parts::button(picture("txt_close"), 210, 81, PlateButton::ORANGE);
    closeButton_->x = left + (WIDTH - 210) / 2;
    closeButton_->y = top + HEIGHT - 81 - 13;
    closeButton_->setType(PictureButton::TYPE_CANCEL);
    closeButton_->setButtonCallback(guard([this] { closeThen({}); }));
    add(closeButton_);
    // The hardware back key takes the same way out as the close button.
    setHardwareBackKeyButton(closeButton_);
    riseIn();
}

// The two switches show opposite states. Both must exist, which holds because the calls come from
// the row's creation and from answers to its own switches.
void AccountInterlockDialog::refresh(bool linked)
{
    onSwitch_->refresh(linked);
    offSwitch_->refresh(!linked);
}

void AccountInterlockDialog::pressOff()
{
    // Off is already in force, so neither the question nor a request is needed.
    if (!isLinked())
        return;
    const std::string text = GameSetting::replaceFirst(GameSetting::getUIText("message.interlock.removed"), "%1", platformName());
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_CONFIRM, text, guard([this](int choice) {
        if (choice != 0)
            return;
        const int type = type_;
        auto packet = StrellPacketUtil::createWithIntAndObjects(
            SC::PACKET_INTERLOCK_UIID, Value::list({Value::number(REQUEST_UNLINK)}),
            Value::list({Value::text(DataStorage::getExUiid().value_or("")), Value::text(std::to_string(DataStorage::getExUiidType()))}));
        // Any answer counts as success here; its content is not looked at. The id itself stays
        // stored and only the override changes, which is what lets pressOn() link the same id
        // again later.
        HttpConnector::main().sendRequest(packet, guard([this, type](const Value&) {
            DataStorage::setExUiidOverride(OVERRIDE_REMOVED, type);
            refresh(false);
        }));
    }));
}

void AccountInterlockDialog::pressOn()
{
    const auto& id = DataStorage::getExUiid();
    // On works only as the undoing of an earlier off: the id must still be there and the override
    // must be OVERRIDE_REMOVED. In every other case the press does nothing.
    if (!id || id->empty() || DataStorage::getExUiidOverried() != OVERRIDE_REMOVED)
        return;
    const std::string text = GameSetting::replaceFirst(GameSetting::getUIText("message.interlock"), "%1", platformName());
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_CONFIRM, text, guard([this](int choice) {
        if (choice != 0)
            return;
        auto packet = StrellPacketUtil::createWithIntAndObjects(
            SC::PACKET_INTERLOCK_UIID, Value::list({Value::number(REQUEST_LINK)}),
            Value::list({Value::text(DataStorage::getExUiid().value_or("")), Value::text(std::to_string(DataStorage::getExUiidType()))}));
        HttpConnector::main().sendRequest(packet, guard([this](const Value& reply) { linkAnswered(reply); }));
    }));
}

void AccountInterlockDialog::linkAnswered(const Value& reply)
{
    const int type = type_;
    // A list that starts with a text means the link belongs to another account. An empty list, a
    // list starting with a number or a reply that is no list counts as linked. The tests run in
    // this order because asList()[0] needs a list with an element.
    const bool elsewhere = reply.isList() && !reply.asList().empty() && reply.asList()[0].isText();
    if (!elsewhere) {
        DataStorage::setExUiidOverride(OVERRIDE_LINKED, type);
        refresh(true);
        return;
    }
    // The length is checked before anything is stored, so a malformed id throws and leaves the
    // device's id and override untouched.
    const std::string uiid = reply.asList()[0].asText();
    // The id is the other account's credential: the error names its size, never the id.
    if (zokr::ZoUtf8::utf16Length(uiid) != size_t(SC::UIID_LENGTH))
        throw ResponseMismatchError("interlock invalid uiid: " + ResponseMismatchError::describe(reply.asList()[0]));
    const std::string text = GameSetting::replaceFirst(GameSetting::getUIText("message.connection.alreadyinterlock"), "%1", platformName());
    // The choice is ignored: the message informs and does not ask. Nothing is stored until it is
    // answered, and the id and type are captured by value for that moment.
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_CHECK, text, guard([this, type, uiid](int) {
        // The device now belongs to that account: its id, a reset local record, and a new title.
        DataStorage::setUiid(uiid);
        DataStorage::setExUiidOverride(OVERRIDE_LINKED, type);
        refresh(true);
        ZoUtil::switchScreen(TITLE_STATE);
    }));
}

} // namespace tav
