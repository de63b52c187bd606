/*
 * Runs a screen in two layers, the group's own members first and the dialog after them, with
 * clicks switched off for the members while a dialog is set and back on before exSprite and the
 * dialog update.
 */
#include "zokr/ZoState.h"

#include "zokr/Zo.h"

namespace zokr {

bool ZoState::isLoaded() const
{
    return !Zo::hasSequencedCallback() && ZoGroup::isLoaded();
}

void ZoState::onHardwareBackKeyDown()
{
    if (const auto button = backKeyButton_.lock(); button && button->mouseAccessible())
        button->processPush();
    if (backKeyFunction_) {
        // The call goes through a copy, so a handler that sets or clears the back key function
        // does not destroy the callable it is running in.
        const std::function<void()> fn = backKeyFunction_;
        fn();
    }
}

void ZoState::update()
{
    if (!dialog) {
        ZoGroup::update();
        return;
    }
    Zo::setClickDisabled(true);
    ZoGroup::update();
    Zo::setClickDisabled(false);
    if (exSprite)
        exSprite->update();
    if (!Zo::isSuspended()) {
        dialog->update();
        return;
    }
    // The sub-panel of a suspended game (a pause dialog) still animates, on real time.
    const uint32_t savedNow = Zo::now;
    // The destructor puts the clock back even if the dialog throws; dt becomes 0, so code that
    // runs afterwards sees no elapsed time.
    struct Restore {
        uint32_t now;
        ~Restore()
        {
            Zo::dt = 0;
            Zo::now = now;
        }
    } restore{savedNow};
    Zo::dt = int32_t(Zo::realTime - Zo::then) / 1000.0;
    Zo::now = Zo::realTime;
    dialog->update();
}

void ZoState::draw()
{
    ZoGroup::draw();
    if (dialog)
        dialog->draw();
}

void ZoState::dispose()
{
    ZoGroup::dispose();
    screenshot_.reset();
}

void ZoState::takeScreenShotBitMapData()
{
    screenshot_ = Zo::drawToBitmapData();
}

const plat::Bitmap* ZoState::takeAndGetScreenShotBitmapData()
{
    takeScreenShotBitMapData();
    return getScreenShotBitmapData();
}

} // namespace zokr
