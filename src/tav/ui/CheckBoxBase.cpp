/*
 * Holds the checked state and repaints the box from it. A release flips the state, repaints,
 * sounds and then notifies, so the callback already finds the new state and picture. Setting the
 * state from code only repaints, so an owner can uncheck other boxes inside a callback without
 * setting off more callbacks.
 */
#include "tav/ui/CheckBoxBase.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/UiCanvas.h"

namespace tav {

CheckBoxBase::CheckBoxBase(bool checked, const Look& look)
    : _check(checked)
    , look_(look)
{
    mouseReleasedCallback = [this](zokr::ZoExtendedSprite&, double, double) { released(); };
    reflesh();
}

void CheckBoxBase::check(bool value)
{
    _check = value;
    reflesh();
}

void CheckBoxBase::reflesh()
{
    brush_ = plat::Bitmap(look_.canvasWidth, look_.canvasHeight);
    UiCanvas::stamp(brush_, CommonUIDesc::builtIn(look_.box)->bitmap, LayoutManager::CENTER_BOTTOM);
    if (_check)
        UiCanvas::stamp(brush_, CommonUIDesc::builtIn(look_.tick)->bitmap, LayoutManager::CENTER_MIDDLE);
    overwrite(brush_);
    bounds(look_.hitWidth, look_.hitHeight, look_.offsetX, look_.offsetY);
}

void CheckBoxBase::released()
{
    if (!toggles())
        return;
    _check = !_check;
    reflesh();
    CommonUIDesc::playPushSound();
    notify();
}

} // namespace tav
