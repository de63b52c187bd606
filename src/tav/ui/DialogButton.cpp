/*
 * Composes a button picture and turns a release into a delayed callback. Input is locked when
 * processPush() is called and unlocked when the timer fires, just before sound and action. The
 * back key takes the same path with a delay of 0.
 */
#include "tav/ui/DialogButton.h"

#include "tav/common/ZoUtil.h"
#include "tav/ui/CommonUIDesc.h"

#include "zokr/Zo.h"

namespace tav {

DialogButton::DialogButton(const plat::Bitmap& caption, const std::string& background, int width, int height)
{
    ZoExtendedSprite::mouseAccessible = true;
    plat::Bitmap face = ZoUtil::createScale9GridBitmapData(background, 15, 14, 2, 2, width, height);
    if (face.empty())
        face = plat::Bitmap(width, height, 0);
    if (!caption.empty())
        face.copyPixels(caption, caption.rect(), (width - caption.width()) / 2, (height - caption.height()) / 2, true);
    load(face);
}

void DialogButton::mouseReleasedHandler(bool cancel)
{
    ZoExtendedSprite::mouseReleasedHandler(cancel);
    if (!canceledAfterPressed && callback_)
        processPush(PUSH_DELAY_MS);
}

void DialogButton::processPush(int32_t delay)
{
    const zokr::ZoLockKey key(this, "DialogButton");
    zokr::Zo::lockInput(key);
    // The timer works on copies and reads no member, so it does not depend on the button still
    // existing.
    auto action = callback_;
    const int sound = type;
    zokr::Zo::scheduleCallbackRealTime(delay, [key, action, sound] {
        zokr::Zo::unlockInput(key);
        // The other types are silent here; their action still runs.
        if (sound == TYPE_NORMAL)
            CommonUIDesc::playButtonSound();
        else if (sound == TYPE_CANCEL)
            CommonUIDesc::playCancelSound();
        if (action)
            action();
    });
}

} // namespace tav
