/*
 * Draws the raid button's face from the player's raid state, and only when that state has changed.
 * update() runs the timers through a rounding to whole seconds, compares the result with the last
 * drawn state and, on a difference, stores the new state and calls compose(). compose() reads just
 * these stored fields, so they must be set before it runs, and it notes what it drew in the shown
 * fields. Nothing is drawn until the pictures are loaded and user data exists.
 */
#include "tav/world/RaidBattleButton.h"

#include "tav/data/UserDataWrapper.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"
#include "tav/ui/NoticeBadge.h"

namespace tav {

namespace {

// Pads to at least two digits and never cuts: 7 gives "07" and 100 gives "100". It expects a
// number that is not negative.
std::string twoDigits(int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::shared_ptr<plat::TextField> field(double size, double width, uint32_t color, const plat::GlowFilter& glow)
{
    UiTextStyle style;
    style.width = width;
    style.font = CommonUIDesc::gothicFontName;
    style.size = size;
    style.color = color;
    style.align = plat::TextAlign::CENTER;
    style.filter = plat::BitmapFilter(glow);
    return UiTextFields::make(style);
}

} // namespace

RaidBattleButton::RaidBattleButton()
    : loads_(std::make_shared<UiLoads>())
{
    UiPorts::assetSource().loadLocaleUI("btn_raid", loads_->into("btn_raid"));
    UiPorts::assetSource().loadLocaleUI("txt_requestnotice", loads_->into("txt_requestnotice"));
}

bool RaidBattleButton::isLoaded() const { return loads_->done(); }

// Whole hours are taken off before the minutes are counted: 3725 gives 1 hour, (3725 - 3600) / 60
// = 2 minutes and 3725 % 60 = 5 seconds, so "01:02:05".
std::string RaidBattleButton::timeText(int32_t s)
{
    const int32_t hours = s / 3600;
    return twoDigits(hours) + ":" + twoDigits((s - hours * 3600) / 60) + ":" + twoDigits(s % 60);
}

void RaidBattleButton::update()
{
    ButtonBase::update();
    if (!loads_->done() || !UserDataWrapper::data)
        return;
    const auto& user = UserDataWrapper::wrapper;
    // The wait for the next battle is shown only while the escape timer runs too. Otherwise the
    // escape time is shown, even if the next-battle timer is still above zero.
    const bool nowWaiting = user.getRaidEscapeRestTime() > 0 && user.getRaidNextBattleRestTime() > 0;
    const int32_t ms = nowWaiting ? user.getRaidNextBattleRestTime() : user.getRaidEscapeRestTime();
    // Rounds up, so the countdown reaches 0 only when the time is really over: 1 ms and 1000 ms
    // both show 1 second, 1001 ms shows 2.
    const int32_t seconds = ms > 0 ? (ms + 999) / 1000 : 0;
    const bool accessible = mouseAccessible();
    // drawnOnce_ forces the first drawing, since a player's state could otherwise match the
    // fields' starting values. Comparing seconds, not milliseconds, keeps a running countdown to
    // about one redraw a second.
    if (drawnOnce_ && user.getRaidNum() == raidNum && nowWaiting == waiting && seconds == restTime
        && user.getRaidRequiredRescue() == raidRequiredRescue && accessible == access)
        return;
    drawnOnce_ = true;
    raidNum = user.getRaidNum();
    waiting = nowWaiting;
    restTime = seconds;
    raidRequiredRescue = user.getRaidRequiredRescue();
    access = accessible;
    compose();
}

void RaidBattleButton::compose()
{
    ++redraws_;
    plat::Bitmap face(WIDTH, HEIGHT, 0);
    // The picture stands on the bottom edge, which leaves any spare height above it for the badge
    // in the top right corner.
    if (const auto picture = loads_->get("btn_raid"))
        face.copyPixels(*picture, picture->rect(), 0, HEIGHT - picture->height(), true);
    // A button that cannot be pressed shows the bare picture: badge, rescue notice and countdown
    // all need access.
    shownBadge_ = access && raidNum > 0 ? raidNum : 0;
    if (shownBadge_ > 0) {
        const plat::Bitmap badge = NoticeBadge::picture(shownBadge_);
        face.copyPixels(badge, badge.rect(), WIDTH - NoticeBadge::WIDTH, 0, true);
    }
    shownRescue_ = access && raidRequiredRescue;
    if (shownRescue_)
        if (const auto notice = loads_->get("txt_requestnotice"))
            face.copyPixels(*notice, notice->rect(), 6, 12, true);
    // Cleared first, so a drawing without a countdown does not report the texts of the one before.
    shownCaption_.clear();
    shownTime_.clear();
    if (access && restTime > 0) {
        // The plate is 138 - 10 = 128 wide and 50 - 5 = 45 high. Drawn at (5, 61), it ends at 106
        // and so keeps the inset of 5 on the left, right and bottom.
        const plat::Bitmap plate = ScaledBitmap::createScale9GridBitmapData(
            CommonUIDesc::builtIn("mat_black1")->bitmap, 10, 10, 2, 2, WIDTH - 2 * PLATE_INSET, PLATE_HEIGHT - PLATE_INSET);
        plat::DrawOptions opaque;
        opaque.color.alphaMultiplier = PLATE_ALPHA_MULTIPLIER;
        face.draw(plate, plat::Matrix2D::translation(PLATE_INSET, HEIGHT - PLATE_HEIGHT), opaque);
        // This keeps the text key, not the translated words, and the key is looked up when the
        // caption is drawn.
        shownCaption_ = waiting ? "raid.button.label.next" : "raid.button.label.escape";
        auto caption = field(17, WIDTH, waiting ? NEXT_COLOR : ESCAPE_COLOR, CommonUIDesc::GLOW_BLACK_THICK);
        UiTextFields::setText(*caption, UiPorts::textSource().getUIText(shownCaption_));
        // The caption and the time stand together on the plate.
        caption->setPosition(0, HEIGHT - 52);
        caption->drawOnto(face);
        shownTime_ = timeText(restTime);
        auto time = field(20, WIDTH, 0xFFFFFF, CommonUIDesc::GLOW_BLACK);
        UiTextFields::setText(*time, shownTime_);
        time->setPosition(0, HEIGHT - 30);
        time->drawOnto(face);
    }
    showFace(face);
}

void RaidBattleButton::dispose()
{
    loads_->dispose();
    ButtonBase::dispose();
}

} // namespace tav
