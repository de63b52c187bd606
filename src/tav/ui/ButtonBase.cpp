/*
 * Turns a release into a delayed action: the release handler shows its effect and calls
 * processPush, which locks input, waits in runAfter, then unlocks, plays the sound and runs the
 * callback. Presses may also come from another sprite tied in by relateMouseHandler. The base
 * sprite's mouseAccessible flag is the one enabled state behind all of this.
 */
#include "tav/ui/ButtonBase.h"

#include "tav/ui/CommonUIDesc.h"

#include "zokr/Zo.h"
#include "zokr/ZoLockKey.h"
#include "zokr/ex/ZoMouseControl.h"

namespace tav {

namespace {

// Runs the push once `delay` ms of real time have passed since `start`. The engine counts a
// callback scheduled during the pointer pass down by that frame's whole step, so the remainder is
// checked against the clock and waited out.
void runAfter(uint32_t start, int32_t delay, std::function<void()> fn)
{
    // Subtracting as unsigned survives a wrap of the clock: from start 4294967290 to now 10 is 16
    // ms, which leaves 104 of 120.
    const int64_t rest = int64_t(delay) - int64_t(uint32_t(zokr::Zo::realTime - start));
    // With a delay of 0, as the back key uses, the push runs right here, before the caller
    // returns.
    if (rest <= 0) {
        fn();
        return;
    }
    zokr::Zo::scheduleCallbackRealTime(int32_t(rest),
                                       [start, delay, fn = std::move(fn)]() mutable { runAfter(start, delay, std::move(fn)); });
}

} // namespace

ButtonBase::ButtonBase(double x, double y)
    : ZoExtendedSprite(x, y)
{
    zokr::ZoExtendedSprite::mouseAccessible = true;
}

void ButtonBase::setBasePosition(double x, double y)
{
    baseX = x;
    baseY = y;
}

void ButtonBase::enable()
{
    color(ENABLED_COLOR);
    zokr::ZoExtendedSprite::mouseAccessible = true;
}

void ButtonBase::disable(bool keepColor)
{
    zokr::ZoExtendedSprite::mouseAccessible = false;
    if (!keepColor)
        color(DISABLED_COLOR);
    if (mousePressed && isClickTarget())
        zokr::ZoMouseControl::releaseMouse(true);
}

void ButtonBase::relateMouseHandler(const std::shared_ptr<zokr::ZoExtendedSprite>& sprite)
{
    if (!sprite)
        return;
    // The enabled state is asked at each event, not when the sprites are tied, so one call serves
    // through later enabling and disabling.
    sprite->mousePressedCallback = guard([this](zokr::ZoExtendedSprite&, double, double) {
        if (mouseAccessible())
            mousePressedHandler();
    });
    sprite->mouseReleasedCallback = guard([this](zokr::ZoExtendedSprite& pressed, double, double) {
        if (mouseAccessible())
            mouseReleasedHandler(pressed.canceledAfterPressed);
    });
}

void ButtonBase::mousePressedHandler()
{
    ZoExtendedSprite::mousePressedHandler();
    if (useAffect)
        affect(AFFECTION_PRESSED);
}

void ButtonBase::mouseReleasedHandler(bool cancel)
{
    ZoExtendedSprite::mouseReleasedHandler(cancel);
    if (useAffect)
        affect(AFFECTION_RELEASED, 40);
    // A cancelled press, or a button without a callback, still shows the release effect but takes
    // no lock and makes no sound.
    if (canceledAfterPressed || !callback_)
        return;
    processPush(PUSH_DELAY_MS);
}

void ButtonBase::processPush(int32_t delay)
{
    // The action is copied before once clears it, so this push still runs while later releases
    // find no callback.
    Callback action = callback_;
    if (once)
        callback_ = nullptr;
    const zokr::ZoLockKey key(this, "ButtonBase");
    zokr::Zo::lockInput(key);
    const int sound = type;
    // Key, sound and action are captured by value, so the delayed part reads no member of the
    // button, which may be gone by then.
    runAfter(zokr::Zo::realTime, delay, [key, sound, action = std::move(action)] {
        // The lock is lifted before the action runs, so whatever the action opens does not start
        // under it.
        zokr::Zo::unlockInput(key);
        playSound(sound);
        if (action)
            action();
    });
}

void ButtonBase::playSound(int soundType)
{
    switch (soundType) {
    case TYPE_NORMAL:
        CommonUIDesc::playButtonSound();
        break;
    case TYPE_OK:
        CommonUIDesc::playOkSound();
        break;
    case TYPE_CANCEL:
        CommonUIDesc::playCancelSound();
        break;
    case TYPE_PUSH:
        CommonUIDesc::playPushSound();
        break;
    default:
        break;
    }
}

void ButtonBase::showFace(const plat::Bitmap& face)
{
    // An empty face leaves the present picture and size as they are.
    if (face.empty())
        return;
    overwrite(face);
}

} // namespace tav
