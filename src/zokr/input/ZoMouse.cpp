/*
 * Turns pointer events and stage positions into a button state and canvas and world coordinates.
 * Events set the state between frames; update then ages it, so a fresh press or release is
 * reported for one update.
 */
#include "zokr/input/ZoMouse.h"

#include "zokr/Zo.h"
#include "zokr/camera/ZoCamera.h"
#include "zokr/input/ZoMouseButton.h"

namespace zokr {

ZoMouse::ZoMouse() : ZoInput(NUM_INPUTS) {}

void ZoMouse::onMouseDown()
{
    if (Zo::isMouseDownDisabled())
        return;
    keys[ZoMouseButton::LEFT] = stamp();
    current_ = current_ > 0 ? HELD : JUST_PRESSED;
}

void ZoMouse::onMouseUp()
{
    if (Zo::isMouseDownDisabled())
        return;
    releaseMouse();
}

void ZoMouse::releaseMouse()
{
    keys[ZoMouseButton::LEFT] = upStamp();
    current_ = current_ > 0 ? JUST_RELEASED : UP;
}

void ZoMouse::update(double stageX, double stageY)
{
    updatePos(stageX, stageY);
    // A fresh state survives the first update and is aged by the second: after a press, current
    // and last go 2 and 0, then 2 and 2, then 1 and 1.
    if (current_ == JUST_RELEASED && last_ == JUST_RELEASED)
        current_ = UP;
    else if (current_ == JUST_PRESSED && last_ == JUST_PRESSED)
        current_ = HELD;
    last_ = current_;
}

void ZoMouse::updatePos(double stageX, double stageY)
{
    screen.x = (stageX - Zo::offsetX) / Zo::zoom();
    screen.y = (stageY - Zo::offsetY) / Zo::zoom();
    const ZoCamera* camera = Zo::camera();
    x = screen.x + (camera ? camera->position.x : 0);
    y = screen.y + (camera ? camera->position.y : 0);
}

void ZoMouse::reset()
{
    current_ = UP;
    last_ = UP;
}

} // namespace zokr
