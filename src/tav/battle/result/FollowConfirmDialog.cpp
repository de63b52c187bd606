/*
 * Puts a supporter's profile and one question on the screen and reports the player's choice
 * through a callback. The constructor fixes the mode and the prompt from the follow state and
 * starts the picture loads, and create runs once they are in, painting the fixed parts into one
 * bitmap and laying the live controls over it. Both ways of changing the greeting, typing and a
 * refused send, end in drawGreeting, which brings the field and the error line in step with the
 * members. Each button that ends the dialog goes through close, directly or after an accepted
 * send, and close lets the callback run once.
 */
#include "tav/battle/result/FollowConfirmDialog.h"

#include "tav/battle/result/ResultFormats.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/common/TimeZoneUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/NativeInputField.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/util/ZoUtf8.h"

namespace tav {

using zokr::Zo;

namespace {

constexpr const char* DOTLINE = "dotline";
constexpr const char* YES = "txt_yes";
constexpr const char* NO = "txt_no";
constexpr const char* CHECK = "txt_check";
constexpr const char* SEND = "txt_transmit";
constexpr const char* ICON = "icon";

// Folds a follow state outside the known range into FOLLOWSTATE_NONE, so a value such as 7 from
// the server asks the plain follow question. The range test relies on FOLLOW being the lowest and
// FOLLOW_MUTUAL the highest of the three real states.
int32_t stateOf(int32_t followState)
{
    return followState >= UserProfileData::FOLLOWSTATE_FOLLOW
            && followState <= UserProfileData::FOLLOWSTATE_FOLLOW_MUTUAL
        ? followState
        : UserProfileData::FOLLOWSTATE_NONE;
}

// A null glow leaves the style without a filter. Otherwise the glow is copied into it.
UiTextStyle style(double size, uint32_t color, double width, plat::TextAlign align, const plat::GlowFilter* glow)
{
    UiTextStyle s;
    s.font = CommonUIDesc::gothicFontName;
    s.size = size;
    s.color = color;
    s.width = width;
    s.align = align;
    if (glow)
        s.filter = plat::BitmapFilter(*glow);
    return s;
}

// Sets the base position together with the current one, so that the button does not keep a base
// from elsewhere.
void place(ButtonBase& button, double x, double y)
{
    button.setBasePosition(x, y);
    button.x = x;
    button.y = y;
}

// The key is made afresh from the dialog's address and a fixed name at each use. Lock and unlock
// match only because they all build it here.
zokr::ZoLockKey lockKey(const FollowConfirmDialog* dialog)
{
    return zokr::ZoLockKey(dialog, "FollowConfirmDialog");
}

} // namespace

// The ".max" suffix and the lone check button go together: a player who can follow nobody more is
// told so and gets no yes to press. A follower at the limit gives
// "friend.random.follow.follower.desc.max" with Check, below it the same key without ".max" and
// YesNo. The limit plays no part once the player follows the supporter, where greetingMode decides
// between SendNo and Check.
FollowConfirmDialog::Prompt FollowConfirmDialog::promptOf(int32_t followState, bool isMaxFollowNum, bool greetingMode)
{
    const std::string none = "friend.random.follow.none.title";
    const std::string max = isMaxFollowNum ? ".max" : "";
    switch (stateOf(followState)) {
    case UserProfileData::FOLLOWSTATE_FOLLOW:
        if (greetingMode)
            return {none, "friend.random.follow.mutual.transmit.desc", Buttons::SendNo};
        return {none, "friend.random.follow.follow.desc", Buttons::Check};
    case UserProfileData::FOLLOWSTATE_FOLLOWER:
        return {"friend.random.follow.follower.title", "friend.random.follow.follower.desc" + max,
            isMaxFollowNum ? Buttons::Check : Buttons::YesNo};
    case UserProfileData::FOLLOWSTATE_FOLLOW_MUTUAL:
        if (greetingMode)
            return {none, "friend.random.follow.mutual.transmit.desc", Buttons::SendNo};
        return {none, "friend.random.follow.mutual.desc", Buttons::Check};
    default:
        return {none, "friend.random.follow.none.desc" + max, isMaxFollowNum ? Buttons::Check : Buttons::YesNo};
    }
}

// Needs both the rule flag in the settings and a state in which the player already follows the
// supporter. A follower who is not followed back gets the follow question even with the flag on.
bool FollowConfirmDialog::greetingModeOf(int32_t followState)
{
    const int32_t state = stateOf(followState);
    return GameSetting::hasRuleFlag(RULEFLAG_PRESENT_FOLLOW_MUTUAL)
        && (state == UserProfileData::FOLLOWSTATE_FOLLOW || state == UserProfileData::FOLLOWSTATE_FOLLOW_MUTUAL);
}

// Length is counted in UTF-16 units, not bytes or visible characters, with both limits included.
// Two letters pass, one fails, and a single emoji made of a surrogate pair counts as two.
bool FollowConfirmDialog::sendable(const std::string& text)
{
    const size_t units = zokr::ZoUtf8::utf16Length(text);
    return units >= SUPPORTOR_PRENSET_MESSAGE_LENGTH_MIN && units <= SUPPORTOR_PRENSET_MESSAGE_LENGTH_MAX;
}

// The initializers depend on the order of the members in the class: arguments_ is filled first,
// then greetingMode_ reads it, then prompt_ reads both. Without a profile the state counts as 0,
// which means no greeting mode and the plain follow question.
FollowConfirmDialog::FollowConfirmDialog(Arguments arguments)
    : arguments_(std::move(arguments))
    , greetingMode_(arguments_.profile && greetingModeOf(arguments_.profile->followState))
    , prompt_(
          promptOf(arguments_.profile ? arguments_.profile->followState : 0, arguments_.isMaxFollowNum, greetingMode_))
    , loads_(std::make_shared<UiLoads>())
{
    SoundEffectDesc::play("supporter");
    UiAssets& assets = UiPorts::assetSource();
    assets.loadUI(DOTLINE, loads_->into(DOTLINE));
    for (const char* caption : {YES, NO, CHECK, SEND})
        assets.loadLocaleUI(caption, loads_->into(caption));
    // Without a profile no icon is requested, and create leaves its place empty.
    if (arguments_.profile)
        assets.loadRoboIcon(arguments_.profile->leaderRoboId, loads_->into(ICON));
    if (greetingMode_) {
        // Starts from the greeting kept in the local data. The default text stands in only when
        // there is no local data at all, not when the kept greeting is empty.
        const auto local = DataStorage::getLocalData();
        greeting_ = local ? local->getTransmitMessage() : GameSetting::getUIText("friend.eachfollow.transmit.message");
        fieldVisible_ = true;
    }
}

bool FollowConfirmDialog::isLoaded() const
{
    return loads_->done() && ZoState::isLoaded();
}

void FollowConfirmDialog::create()
{
    ForeDrawingLayer fore;
    // A tap meant for the result screen below must not answer the prompt.
    Zo::lockInput(lockKey(this));
    // The callback holds a copy of the key and not the dialog, so it can run after the dialog has
    // gone.
    Zo::scheduleCallback(int32_t(INPUT_LOCK_MS), [key = lockKey(this)] { Zo::unlockInput(key); });

    // Stands in for a missing profile, so the drawing below needs no null checks. It must live as
    // long as the reference bound to it on the next line.
    const UserProfileData empty;
    const UserProfileData& profile = arguments_.profile ? *arguments_.profile : empty;
    plat::Bitmap canvas(int(Zo::width), int(Zo::height), BACKDROP_COLOR);
    // The window is centred and then raised by WINDOW_RAISE. On a screen of 960 by 640 its corner
    // is at x = (960 - 580) / 2 = 190 and y = (640 - 440) / 2 - 40 = 60. All positions below count
    // from this corner.
    const double wx = (Zo::width - WINDOW_WIDTH) / 2.0;
    const double wy = (Zo::height - WINDOW_HEIGHT) / 2.0 - WINDOW_RAISE;
    const auto frame = ScaledBitmap::createScale9GridBitmapData("mat_unit", 15, 15, 2, 2, WINDOW_WIDTH, WINDOW_HEIGHT);
    canvas.copyPixels(frame, frame.rect(), int(wx), int(wy), true);

    auto title
        = UiTextFields::make(style(29, 0xFFFFFFFF, WINDOW_WIDTH, plat::TextAlign::CENTER, &CommonUIDesc::GLOW_BLACK),
            GameSetting::getUIText(prompt_.titleKey));
    title->setPosition(wx, wy + 14);
    title->drawOnto(canvas);
    const auto dotline = loads_->get(DOTLINE);
    if (dotline)
        canvas.copyPixels(*dotline, dotline->rect(), int(wx + 20), int(wy + 58), true);

    // The profile band: pale yellow when the supporter follows the player.
    const double bandY = wy + 62;
    // Decides both the colour of the band and, further down, whether the plus-one mark is drawn
    // beside the description.
    const bool follower = stateOf(profile.followState) == UserProfileData::FOLLOWSTATE_FOLLOWER;
    canvas.fillRect({int(wx + 10), int(bandY), WINDOW_WIDTH - 20, 143}, follower ? FOLLOWER_BAND : PLAIN_BAND);
    canvas.fillRect({int(wx + 24), int(bandY + 14), 88, 61}, 0x80FFFFFF);
    if (const auto icon = loads_->get(ICON))
        canvas.copyPixels(*icon, icon->rect(), int(wx + 24), int(bandY + 14), true);
    auto level = UiTextFields::make(style(18, 0xFF333333, 88, plat::TextAlign::CENTER, nullptr),
        GameSetting::getUIText("garage.robo.label.level") + std::to_string(profile.leaderRoboLevel));
    level->setPosition(wx + 24, bandY + 80);
    level->drawOnto(canvas);
    if (const auto rank = CommonUIDesc::builtIn("ico_rank_small"))
        canvas.copyPixels(rank->bitmap, rank->bitmap.rect(), int(wx + 130), int(bandY + 14), true);
    auto rankText = UiTextFields::make(
        style(20, 0xFF333333, 80, plat::TextAlign::LEFT, nullptr), std::to_string(profile.playerRank));
    rankText->setPosition(wx + 170, bandY + 14);
    rankText->drawOnto(canvas);
    auto name = UiTextFields::make(style(26, 0xFF333333, 300, plat::TextAlign::LEFT, nullptr), profile.playerName);
    name->setPosition(wx + 240, bandY + 10);
    name->drawOnto(canvas);
    const std::string comment
        = profile.comment.empty() ? GameSetting::getUIText("option.player.comment.def") : profile.comment;
    canvas.fillRect({int(wx + 130), int(bandY + 60), 370, 60}, 0xFFFFFFFF);
    auto balloon = UiTextFields::make(style(18, 0xFF333333, 350, plat::TextAlign::LEFT, nullptr), comment);
    balloon->setPosition(wx + 140, bandY + 70);
    balloon->drawOnto(canvas);

    // In greeting mode the description moves down 70 to make room for the field. The field covers
    // bandY + 160 to 206, the error line starts at 208 and the description at 230, so a change to
    // one of these offsets has to be carried to the others.
    double descY = bandY + 160;
    if (greetingMode_) {
        canvas.fillRect({int(wx + (WINDOW_WIDTH - 416) / 2.0), int(descY), 416, 46}, 0xFFFFFFFF);
        descY += 70;
    }
    const double descSize = Zo::getLocale() == "id" ? 17 : 21;
    auto desc = UiTextFields::make(
        style(descSize, 0xFFFFFFFF, WINDOW_WIDTH, plat::TextAlign::CENTER, &CommonUIDesc::GLOW_BLACK_THICK),
        GameSetting::getUIText(prompt_.descKey));
    desc->setPosition(wx, descY);
    desc->drawOnto(canvas);
    if (follower)
        if (const auto plus = CommonUIDesc::builtIn("plusone"))
            canvas.copyPixels(plus->bitmap, plus->bitmap.rect(), int(wx + WINDOW_WIDTH - plus->bitmap.width() - 10),
                int(descY), true);
    // Everything drawn so far becomes one sprite and cannot change afterwards. It is added first,
    // and the field, the error line and the buttons are added after it.
    window_ = std::make_shared<zokr::ZoSprite>(0, 0);
    window_->load(canvas);
    add(window_);

    if (greetingMode_) {
        const auto options = NativeInputField::formOptions(25, plat::TextInputOptions::Align::Center,
                                                           int(SUPPORTOR_PRENSET_MESSAGE_LENGTH_MAX));
        // Position and size repeat the white box painted into the canvas above. The two must stay
        // equal or the text leaves its background.
        field_ = std::make_shared<NativeInputField>(
            wx + (WINDOW_WIDTH - 416) / 2.0, bandY + 160, 416, 46, options, false);
        field_->setText(greeting_);
        // The handler is attached after the first setText, so filling in the starting greeting
        // does not reach inputText before the buttons exist.
        field_->setOnChange(guard([this] { inputText(field_->text()); }));
        add(field_);
        errorLabel_ = std::make_shared<ZoTextLabel>(
            wx, bandY + 208, WINDOW_WIDTH, CommonUIDesc::gothicFontName, 18, std::nullopt, ERROR_COLOR, "center");
        add(errorLabel_);
        drawGreeting();
    }

    // The buttons end 14 above the bottom edge of the window, at wy + 440 - 14 - 81 = wy + 345.
    const double buttonY = wy + WINDOW_HEIGHT - 14 - BUTTON_HEIGHT;
    switch (prompt_.buttons) {
    case Buttons::Check:
        confirm_ = makeButton(CHECK, PlateButton::ORANGE, ButtonBase::TYPE_NORMAL);
        place(*confirm_, (Zo::width - BUTTON_WIDTH) / 2.0, buttonY);
        confirm_->setButtonCallback(guard([this] { close(CHOICE_OTHER); }));
        // The back key gets the only button here and the no button in the other cases, so it
        // reports CHOICE_OTHER whichever prompt is shown.
        setHardwareBackKeyButton(confirm_);
        break;
    case Buttons::YesNo:
    case Buttons::SendNo: {
        const bool send = prompt_.buttons == Buttons::SendNo;
        confirm_ = makeButton(send ? SEND : YES, PlateButton::ORANGE, ButtonBase::TYPE_NORMAL);
        // The flag is captured by value because the callback outlives this block. It hides the
        // method of the same name, hence the explicit this-> on the call.
        confirm_->setButtonCallback(guard([this, send] {
            if (send)
                this->send();
            else
                close(CHOICE_FOLLOW);
        }));
        no_ = makeButton(NO, PlateButton::GREEN, ButtonBase::TYPE_CANCEL);
        no_->setButtonCallback(guard([this] {
            fieldVisible_ = false;
            close(CHOICE_OTHER);
        }));
        // The confirming button stands at the left on Android and at the right elsewhere.
        const double left = wx + 50;
        // This is wx + 320, while the left button ends at wx + 260, which leaves 60 between the
        // two.
        const double right = wx + WINDOW_WIDTH - 50 - BUTTON_WIDTH;
        const bool android = Zo::isAndroidPlatform();
        place(*confirm_, android ? left : right, buttonY);
        place(*no_, android ? right : left, buttonY);
        setHardwareBackKeyButton(no_);
        break;
    }
    }
    add(confirm_);
    if (no_)
        add(no_);
    // shared_from_this needs a shared_ptr that already owns the dialog, so this could not be done
    // in the constructor.
    CommonUIDesc::moveonSprite(shared_from_this(), 1);
}

// The caption is taken from the loaded pictures, so this belongs after isLoaded has turned true.
std::shared_ptr<PictureButton> FollowConfirmDialog::makeButton(const char* caption, const char* plate, int soundType)
{
    auto button = PlateButton::make(loads_->get(caption), BUTTON_WIDTH, BUTTON_HEIGHT, plate);
    button->setType(soundType);
    return button;
}

// Writes to the field only where it differs from the members. While the player types, the texts
// usually agree and the field is left alone. The comparison also ends the round trip should
// setText itself report a change to inputText. Outside greeting mode there is neither field nor
// label, and nothing happens.
void FollowConfirmDialog::drawGreeting()
{
    if (field_) {
        if (field_->text() != greeting_)
            field_->setText(greeting_);
        if (field_->visible != fieldVisible_)
            field_->setVisible(fieldVisible_);
    }
    if (errorLabel_)
        errorLabel_->setText(error_);
}

void FollowConfirmDialog::inputText(const std::string& text)
{
    // The field takes no more than the longest greeting.
    greeting_ = zokr::ZoUtf8::prefixByUtf16(text, SUPPORTOR_PRENSET_MESSAGE_LENGTH_MAX);
    // With the other prompts the confirming button does not depend on the text. The null test
    // covers a call made before create has built the buttons.
    if (confirm_ && prompt_.buttons == Buttons::SendNo) {
        if (sendable(greeting_))
            confirm_->enable();
        else
            confirm_->disable();
    }
    drawGreeting();
}

void FollowConfirmDialog::send()
{
    // The button may still be pressed in the frame its text got too short.
    if (!sendable(greeting_))
        return;
    // The field is hidden while the request is under way and returns only when the reply refuses
    // the text.
    fieldVisible_ = false;
    drawGreeting();
    // The order is part of the packet: the greeting first, then the time zone.
    const Value objects = Value::list({Value::text(greeting_), Value::text(TimeZoneUtil::getTimeZone())});
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithObject(ServletConstants::PACKET_PRESENT_SUPPORTED_PLAYER, objects),
        guard([this](const Value& reply) {
            // Code 0 alone counts as accepted. Any other code leaves the dialog open with the
            // bad-word line, and the player can edit the text and send it again.
            const bool accepted = ResultFormats::replyCode(reply) == 0;
            if (accepted) {
                // The greeting is kept only once it has been accepted, so a refused text does not
                // become the starting text of the next dialog.
                if (const auto local = DataStorage::getLocalData())
                    local->setTransmitMessage(greeting_);
                close(CHOICE_OTHER);
                return;
            }
            fieldVisible_ = true;
            error_ = GameSetting::getUIText("friend.message.badword");
            drawGreeting();
        }));
}

void FollowConfirmDialog::close(int choice)
{
    // A second way of closing, such as a second tap, ends here, so the state is popped and the
    // choice reported once.
    if (closed_)
        return;
    closed_ = true;
    // The callback may open the next dialog: this one is off the stack first.
    auto keep = shared_from_this();
    // Copied before the pop, so that the call below depends on no member. The reference in keep
    // holds the dialog itself until the method returns, even if the stack gave up the last other
    // one.
    const Callback callback = arguments_.callback;
    Zo::popState();
    if (callback)
        callback(choice);
}

// Gives the input lock back for a dialog closed before its second is over, and takes the handler
// off the field so that a late change of text no longer reaches inputText.
void FollowConfirmDialog::dispose()
{
    Zo::unlockInput(lockKey(this));
    // The field itself goes with the other members.
    if (field_)
        field_->setOnChange({});
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
