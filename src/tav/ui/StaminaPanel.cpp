/*
 * Shows current and maximum stamina with a countdown to the next charge. Bar, battery and numbers
 * are drawn into one canvas by setup(), while the countdown uses separate labels that change
 * without a redraw. update() polls the model, runs setup() when that reports a change, and then
 * refreshes the countdown.
 */
#include "tav/ui/StaminaPanel.h"

#include "platform/app/CanvasSize.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/UiTextFields.h"
#include "tav/ui/VisiblePart.h"

#include "tav/data/UserDataWrapper.h"

#include <string>

namespace tav {

namespace {

constexpr double CANVAS_WIDTH = plat::CanvasSize::width;
constexpr double VALUE_RIGHT = 74;
constexpr double VALUE_WIDTH = 60;
constexpr double MAX_RIGHT = 111;
constexpr double MAX_WIDTH = 44;

} // namespace

StaminaPanel::StaminaPanel(double offset, std::function<void()> callback)
    : plusEnabled(bool(callback))
    , canvas_(std::make_shared<zokr::ZoSprite>())
{
    width = PANEL_WIDTH - (plusEnabled ? 0 : PLUS_WIDTH);
    height = PanelParts::HEIGHT;
    // Uses the width set above, so the right edge stays `offset` pixels from the canvas's right
    // edge with or without the plus button.
    x = CANVAS_WIDTH - width - offset;
    y = 4;
    value_ = PanelParts::numberField(VALUE_WIDTH, plat::TextAlign::RIGHT);
    max_ = PanelParts::numberField(MAX_WIDTH, plat::TextAlign::RIGHT);
    minutes_ = PanelParts::countdownLabel(117, 34, "right", "00");
    colon_ = PanelParts::countdownLabel(151, 10, "right", ":");
    seconds_ = PanelParts::countdownLabel(161, 34, "left", "00");
    ZoGroup::add(canvas_, false);
    ZoGroup::add(minutes_, false);
    ZoGroup::add(colon_, false);
    ZoGroup::add(seconds_, false);
    // Tested before the move below, which gives the callback away.
    if (callback) {
        plus_ = PanelParts::makePlus(width, std::move(callback));
        ZoGroup::add(plus_.touch, false);
        ZoGroup::add(plus_.button, false);
    }
}

void StaminaPanel::link()
{
    // No shared pointer to the panel exists during construction, so the members are added unlinked
    // and get their parent here. The canvas's parent stands for them all, which makes repeated
    // calls cheap.
    auto self = weak_from_this().lock();
    if (!self || canvas_->parent())
        return;
    for (const auto& member : members())
        member->setParent(self);
}

void StaminaPanel::setup()
{
    link();
    // Without user data the panel keeps what it last showed.
    if (!UserDataWrapper::isInitialized())
        return;
    const auto stamina = UserDataWrapper::wrapper.getStaminaData();
    if (!stamina)
        return;
    plat::Bitmap canvas{int(width), int(height)};
    PanelParts::stampBar(canvas, width - 20);
    const plat::Bitmap& battery = CommonUIDesc::builtIn("battery")->bitmap;
    canvas.draw(battery);
    // Stamina above the maximum counts as full too: 120 of 100 takes the full colour.
    const bool full = stamina->currentValue >= stamina->maxChargeableValue;
    UiTextFields::setColor(*value_, full ? FULL_COLOR : 0xFFFFFFFF);
    // Bought stamina runs to three digits and more. The battery's picture has a clear margin on its
    // right that the two digits of an ordinary maximum already stand over, so only its drawn pixels
    // bound the value.
    const plat::PixelRect drawn = visibleRect(battery);
    PanelParts::stampNumber(canvas, *value_, std::to_string(stamina->currentValue), VALUE_RIGHT,
                            drawn.x + drawn.width);
    PanelParts::stampNumber(canvas, *max_, "/" + std::to_string(stamina->maxChargeableValue), MAX_RIGHT);
    canvas_->overwrite(canvas);
    // A negative rest means there is no countdown to show; update() returns early on it, so these
    // placeholders stay.
    if (stamina->nextChargeTimeRest < 0) {
        minutes_->setText(NO_COUNT);
        seconds_->setText(NO_COUNT);
    }
}

void StaminaPanel::update()
{
    link();
    ZoGroup::update();
    if (!UserDataWrapper::isInitialized())
        return;
    // Each panel asks the model, which counts only the time since anyone last asked.
    if (UserDataWrapper::wrapper.updateStamina())
        setup();
    // Read after the model's update, so the countdown follows any change that made.
    const auto stamina = UserDataWrapper::wrapper.getStaminaData();
    if (!stamina || stamina->nextChargeTimeRest < 0)
        return;
    // Milliseconds, rounded down: 125900 gives 125 seconds, shown as 2 minutes and 5 seconds.
    const int s = stamina->nextChargeTimeRest / 1000;
    // The labels are rewritten when the second changes, not on every frame.
    if (s == lastRestSec)
        return;
    lastRestSec = s;
    minutes_->setText(PanelParts::twoDigits(s / 60));
    seconds_->setText(PanelParts::twoDigits(s % 60));
}

void StaminaPanel::dispose()
{
    // setup() dereferences both fields, so it must not draw again after this.
    value_.reset();
    max_.reset();
    ZoGroup::dispose();
}

} // namespace tav
