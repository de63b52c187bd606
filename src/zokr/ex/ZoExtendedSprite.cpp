/*
 * Offers a sprite as a candidate for the pointer's press and carries out the press, drag and
 * release that ZoMouseControl then assigns to it. update() registers the candidate; the control
 * later calls mousePressedHandler, perhaps startDrag, and finally mouseReleasedHandler, which also
 * finishes a running drag. While mouseDragging is set, each update places the sprite under the
 * pointer before the base class updates. The drag target and the pointer speed live in the
 * control's static state, shared by all sprites.
 */
#include "zokr/ex/ZoExtendedSprite.h"

#include "zokr/Zo.h"
#include "zokr/ex/ZoMouseControl.h"
#include "zokr/input/ZoInputDevices.h"
#include "zokr/util/ZoMath.h"
#include "zokr/util/ZoNumber.h"

#include <cmath>

namespace zokr {

namespace {

int32_t cut(double value) { return ZoNumber::toInt32(value); }

double pointerX() { return Zo::mouse() ? Zo::mouse()->worldX() : 0; }
double pointerY() { return Zo::mouse() ? Zo::mouse()->worldY() : 0; }

} // namespace

ZoExtendedSprite::ZoExtendedSprite(double px, double py, const std::shared_ptr<const ZoEmbeddedImage>& graphic)
    : ZoSprite(px, py)
{
    if (graphic)
        load(graphic);
}

bool ZoExtendedSprite::isClickTarget() const { return ZoMouseControl::clickTarget.get() == this; }

// Only switches on the counting done in the press and release handlers. To become a candidate in
// update() the sprite still needs a mouse callback or mouseAccessible.
void ZoExtendedSprite::enableMouseClicks(bool onRelease, bool, uint32_t)
{
    clickable = true;
    clickOnRelease_ = onRelease;
    clicks_ = 0;
}

void ZoExtendedSprite::disableMouseClicks()
{
    clickable = false;
    mousePressedCallback = nullptr;
    mouseReleasedCallback = nullptr;
}

void ZoExtendedSprite::enableMouseDrag(bool onetime, const std::shared_ptr<ZoSprite>& bounds, bool lockCenter, bool,
                                       uint32_t, const std::shared_ptr<ZoRect>& rect)
{
    mouseDraggable = true;
    oneTimeDrag_ = onetime;
    lockCenter_ = lockCenter;
    if (bounds)
        boundsSprite = bounds;
    if (rect)
        boundsRect = rect;
}

void ZoExtendedSprite::disableMouseDrag()
{
    // The control's drag state is shared, so it is cleared only if this sprite is the one being
    // dragged. Coming from finishDrag, mouseDragging is already false and the control is left
    // alone.
    if (mouseDragging && ZoMouseControl::dragTarget.get() == this) {
        ZoMouseControl::dragTarget.reset();
        ZoMouseControl::dragging = false;
    }
    mouseDragging = false;
    mouseDraggable = false;
}

void ZoExtendedSprite::setDragLock(bool allowHorizontal, bool allowVertical)
{
    allowHorizontal_ = allowHorizontal;
    allowVertical_ = allowVertical;
}

void ZoExtendedSprite::enableMouseThrow(int32_t xFactor, int32_t yFactor)
{
    throwable = true;
    throwFactorX_ = xFactor;
    throwFactorY_ = yFactor;
    if (!clickable && !mouseDraggable)
        enableMouseClicks();
}

void ZoExtendedSprite::enableMouseSnap(int32_t snapX, int32_t snapY, bool onDrag, bool onRelease)
{
    snapX_ = snapX;
    snapY_ = snapY;
    snapOnDrag_ = onDrag;
    snapOnRelease_ = onRelease;
}

void ZoExtendedSprite::disableMouseSnap()
{
    snapOnDrag_ = false;
    snapOnRelease_ = false;
}

void ZoExtendedSprite::setGravity(int32_t gx, int32_t gy, double fx, double fy, double tx, double ty)
{
    gravityX = gx;
    gravityY = gy;
    frictionX = fx;
    frictionY = fy;
    toleranceX = tx;
    toleranceY = ty;
    hasGravity = gx != 0 || gy != 0;
    acceleration.x = gx;
    acceleration.y = gy;
}

void ZoExtendedSprite::flipGravity()
{
    // The acceleration is negated rather than set from the gravity, so a value changed since
    // setGravity keeps its size; an axis without gravity is untouched.
    if (gravityX != 0) {
        gravityX = -gravityX;
        acceleration.x = -acceleration.x;
    }
    if (gravityY != 0) {
        gravityY = -gravityY;
        acceleration.y = -acceleration.y;
    }
}

void ZoExtendedSprite::restorePosBeforeDrag()
{
    x = dragStartX_;
    y = dragStartY_;
}

bool ZoExtendedSprite::isMouseOver(double margin) const
{
    return ZoMath::pointInCoordinates(pointerX(), pointerY(), globalX(), globalY(), width, height, margin);
}

int32_t ZoExtendedSprite::mouseX() const { return cut(pointerX() - globalX()); }

int32_t ZoExtendedSprite::mouseY() const { return cut(pointerY() - globalY()); }

int32_t ZoExtendedSprite::sortIndex() const
{
    // A dragged sprite sorts in front of its neighbours.
    return ZoSprite::sortIndex() + (mouseDragging ? 1000 : 0);
}

void ZoExtendedSprite::update()
{
    if (mouseDraggable && mouseDragging)
        followPointer();
    const ZoPointerDevice* mouse = Zo::mouse();
    // The mousePressed test keeps a sprite that still holds a press from registering for another
    // one.
    if ((mousePressedCallback || mouseReleasedCallback || mouseAccessible) && !mousePressed && mouse &&
        mouse->isJustPressed() && !ZoMouseControl::clickDisabled && isMouseOver(Zo::getHoverMargin())) {
        // A sprite nobody owns cannot be held by the control.
        if (auto self = std::dynamic_pointer_cast<ZoExtendedSprite>(weak_from_this().lock()))
            ZoMouseControl::addToStack(self, forceStack);
    }
    ZoSprite::update();
}

void ZoExtendedSprite::followPointer()
{
    if (allowHorizontal_)
        x = cut(pointerX()) - dragOffsetX_;
    // The offset is the grabbed point within the sprite: with the pointer at 130 and an offset of
    // 20 the sprite goes to 110. A locked axis skips this step but is still clamped and snapped
    // below.
    if (allowVertical_)
        y = cut(pointerY()) - dragOffsetY_;
    // Pulls the sprite back inside the bounds: with left 0, w 300 and a width of 50, an x of 280
    // becomes 250.
    auto clamp = [this](double left, double top, double w, double h) {
        if (x < left)
            x = left;
        else if (x + width > left + w)
            x = left + w - width;
        if (y < top)
            y = top;
        else if (y + height > top + h)
            y = top + h - height;
    };
    if (boundsRect)
        clamp(boundsRect->x, boundsRect->y, boundsRect->width, boundsRect->height);
    if (boundsSprite)
        clamp(boundsSprite->x, boundsSprite->y, boundsSprite->width, boundsSprite->height);
    if (snapOnDrag_)
        snap();
    // Called last, so the callback finds the sprite already clamped and snapped.
    if (mouseDraggingCallback)
        mouseDraggingCallback(*this, pointerX(), pointerY());
}

// Rounds down to the grid line, also below zero: on a grid of 32, 70 becomes 64 and -5 becomes
// -32.
void ZoExtendedSprite::snap()
{
    // A grid of 0 would put the sprite at NaN: that axis stays where it is.
    if (snapX_ > 0)
        x = std::floor(x / snapX_) * snapX_;
    if (snapY_ > 0)
        y = std::floor(y / snapY_) * snapY_;
}

void ZoExtendedSprite::mousePressedHandler()
{
    canceledAfterPressed = false;
    // The control compares this position with the current one to cancel the press when the sprite
    // has moved too far.
    pressedX = cut(globalX());
    pressedY = cut(globalY());
    mousePressed = true;
    if (clickable && !clickOnRelease_)
        ++clicks_;
    if (mousePressedCallback) {
        // Copied because the callback may call disableMouseClicks, which clears the member while
        // it is running.
        const MouseCallback callback = mousePressedCallback;
        callback(*this, mouseX(), mouseY());
    }
}

void ZoExtendedSprite::mouseReleasedHandler(bool cancel)
{
    // A cancel mark set earlier stays: the control sets it when it starts a drag, so the release
    // after a drag counts as cancelled even with cancel false.
    canceledAfterPressed = canceledAfterPressed || cancel || ZoMouseControl::releaseSkipped;
    mousePressed = false;
    if (clickable && clickOnRelease_)
        ++clicks_;
    if (throwable) {
        // The speed is the pointer's last movement in screen units: 4 units with a factor of 50
        // give a velocity of 200. It is set before the callback, which can therefore still change
        // it.
        velocity.x = double(ZoMouseControl::speedX) * throwFactorX_;
        velocity.y = double(ZoMouseControl::speedY) * throwFactorY_;
    }
    if (mouseReleasedCallback) {
        const MouseCallback callback = mouseReleasedCallback;
        callback(*this, mouseX(), mouseY());
    }
    if (mouseDragging)
        finishDrag();
}

void ZoExtendedSprite::startDrag()
{
    // A drag forced on a sprite that isn't draggable enables dragging for this one time;
    // finishDrag switches it off again.
    if (!mouseDraggable)
        enableMouseDrag(true);
    mouseDragging = true;
    // Grabbed under the pointer, the sprite keeps its place: pointer 130 and x 110 give an offset
    // of 20. Otherwise half a frame is used, so the sprite is centred on the pointer.
    if (!lockCenter_ && isMouseOver(0)) {
        dragOffsetX_ = cut(cut(pointerX()) - x);
        dragOffsetY_ = cut(cut(pointerY()) - y);
    } else {
        dragOffsetX_ = cut(frameWidth / 2);
        dragOffsetY_ = cut(frameHeight / 2);
    }
    dragStartX_ = cut(x);
    dragStartY_ = cut(y);
    if (mouseDragStartedCallback) {
        const MouseCallback callback = mouseDragStartedCallback;
        callback(*this, x, y);
    }
    stopFollowingPath();
}

void ZoExtendedSprite::finishDrag()
{
    // The control's dispose can get here twice, through the release handler and then directly; the
    // second call does nothing.
    if (!mouseDragging)
        return;
    // Cleared before the callback, so a nested finishDrag returns at once.
    mouseDragging = false;
    if (snapOnRelease_)
        snap();
    if (mouseDragFinishedCallback) {
        const MouseCallback callback = mouseDragFinishedCallback;
        callback(*this, x, y);
    }
    if (oneTimeDrag_)
        disableMouseDrag();
}

} // namespace zokr
