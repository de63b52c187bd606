#include "zokr/ex/ZoMouseControl.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ex/ZoExtendedSprite.h"
#include "zokr/util/ZoNumber.h"

#include <algorithm>

namespace zokr {

namespace {

int32_t cut(double value) { return ZoNumber::toInt32(value); }

int64_t squared(int64_t dx, int64_t dy) { return dx * dx + dy * dy; }

// The frame's seat, forwarding to the static control.
class Arbiter : public ZoClickArbiter {
public:
    void update() override { ZoMouseControl::update(); }
    void setClickDisabled(bool disabled) override { ZoMouseControl::clickDisabled = disabled; }
    bool clickDisabled() const override { return ZoMouseControl::clickDisabled; }
    void setMouseZone(const ZoGroup* zone) override { ZoMouseControl::mouseZone = zone; }
};

} // namespace

std::shared_ptr<ZoClickArbiter> ZoMouseControl::arbiter() { return std::make_shared<Arbiter>(); }

void ZoMouseControl::update()
{
    const ZoPointerDevice* mouse = Zo::mouse();
    if (!mouse)
        return;
    const int32_t screenX = cut(mouse->screenX()), screenY = cut(mouse->screenY());
    speedX = screenX - previousScreenX_;
    speedY = screenY - previousScreenY_;
    previousScreenX_ = screenX;
    previousScreenY_ = screenY;

    // A target is chosen in the frame after its press, or in the one that sees a quick click's
    // release; a press that comes in before it is released means the pointer went up in between:
    // that click ends, and the new press is a click of its own.
    if (hasClickTarget && mouse->isJustPressed())
        releaseMouse(false);
    if (hasClickTarget) {
        const std::shared_ptr<ZoExtendedSprite> target = clickTarget;
        if (mouse->isPressed() && !dragging && target) {
            if (target->mouseDraggable) {
                const int64_t margin = cut(Zo::getDragMargin());
                const ZoPoint& from = clickCoords.value_or(ZoPoint{});
                if (squared(cut(from.x) - cut(mouse->worldX()), cut(from.y) - cut(mouse->worldY())) >=
                    margin * margin)
                    startDrag(target);
            } else if (!target->releaseOnLeftDisabled) {
                // A sprite on its own path (a button flying in) is not scrolled away from under the
                // finger: its press point travels with it, and only the pointer leaving it cancels.
                if (target->existsPathMotion()) {
                    target->pressedX = cut(target->globalX());
                    target->pressedY = cut(target->globalY());
                }
                // The sprite itself moved more than 15 units since the press (its list scrolled),
                // or the pointer left it.
                const bool moved = squared(int64_t(target->pressedX) - cut(target->globalX()),
                                           int64_t(target->pressedY) - cut(target->globalY())) > 225;
                if (moved || !target->isMouseOver(Zo::getLeaveMargin()))
                    releaseMouse(true);
            }
        } else if (!mouse->isPressed()) {
            releaseMouse(false);
        }
    } else {
        if (mouse->isJustPressed())
            clickStack.clear();
        if ((mouse->isPressed() || mouse->isJustReleased()) && !clickStack.empty())
            chooseTarget();
    }
    if (mouse->isPressed()) {
        pressedX = cut(mouse->worldX());
        pressedY = cut(mouse->worldY());
    }
    // After the release above, so that a mark set during the press still cancels it.
    if (mouse->isJustReleased())
        releaseSkipped = false;
}

int ZoMouseControl::compare(const ZoExtendedSprite& a, const ZoExtendedSprite& b)
{
    const int s = sortOrder;
    const bool hoverA = a.hover(0), hoverB = b.hover(0);
    if (hoverB && !hoverA)
        return s;
    if (hoverA && !hoverB)
        return -s;
    if (a.priorityID != b.priorityID)
        return a.priorityID < b.priorityID ? s : -s;
    const ZoPointerDevice* mouse = Zo::mouse();
    const int32_t px = cut(mouse->worldX()), py = cut(mouse->worldY());
    const int64_t distA = squared(int64_t(px) - cut(a.center.x), int64_t(py) - cut(a.center.y));
    const int64_t distB = squared(int64_t(px) - cut(b.center.x), int64_t(py) - cut(b.center.y));
    if (distA > distB)
        return s;
    if (distA < distB)
        return -s;
    return 0;
}

void ZoMouseControl::chooseTarget()
{
    if (clickStack.size() > 1)
        std::stable_sort(clickStack.begin(), clickStack.end(),
                         [](const auto& a, const auto& b) { return compare(*a, *b) < 0; });
    const std::shared_ptr<ZoExtendedSprite> target = clickStack.back();
    clickStack.pop_back();
    clickTarget = target;
    const ZoPointerDevice* mouse = Zo::mouse();
    clickCoords = ZoPoint(mouse->worldX(), mouse->worldY());
    hasClickTarget = true;
    target->mousePressedHandler();
    clickStack.clear();
}

void ZoMouseControl::startDrag(const std::shared_ptr<ZoExtendedSprite>& sprite)
{
    dragging = true;
    dragTarget = sprite;
    sprite->startDrag();
    sprite->canceledAfterPressed = true;
}

void ZoMouseControl::addToStack(const std::shared_ptr<ZoExtendedSprite>& sprite, bool forceStack)
{
    if (!sprite)
        return;
    const ZoPointerDevice* mouse = Zo::mouse();
    if (mouseZone && !forceStack && mouse) {
        // The zone's rectangle where the group clips its drawing: its global position.
        const double px = cut(mouse->worldX()), py = cut(mouse->worldY());
        const double left = mouseZone->globalX(), top = mouseZone->globalY();
        if (px < left || py < top || px > left + mouseZone->width || py > top + mouseZone->height)
            return;
    }
    clickStack.push_back(sprite);
}

void ZoMouseControl::releaseMouse(bool cancel)
{
    hasClickTarget = false;
    // Held for the call: the handler may start another press or clear the control.
    const std::shared_ptr<ZoExtendedSprite> target = clickTarget;
    if (target && !target->disposed)
        target->mouseReleasedHandler(cancel);
    clickTarget.reset();
    dragging = false;
    dragTarget.reset();
}

void ZoMouseControl::forceStartDrag(const std::shared_ptr<ZoExtendedSprite>& sprite)
{
    if (!sprite)
        return;
    const std::shared_ptr<ZoExtendedSprite> previous = clickTarget;
    clickTarget = sprite;
    hasClickTarget = true;
    startDrag(sprite);
    if (previous && previous != sprite && !previous->disposed)
        previous->mouseReleasedHandler(true);
}

bool ZoMouseControl::isBlankPressed()
{
    const ZoPointerDevice* mouse = Zo::mouse();
    if (!mouse || !mouse->isPressed() || mouse->isJustPressed() || clickTarget)
        return false;
    Zo::sequenceCallback([] {
        if (ZoPointerDevice* pointer = Zo::mouse())
            pointer->reset();
    });
    return true;
}

void ZoMouseControl::clearClickTarget()
{
    clickTarget.reset();
    hasClickTarget = false;
    clickStack.clear();
}

void ZoMouseControl::dispose()
{
    hasClickTarget = false;
    const std::shared_ptr<ZoExtendedSprite> target = clickTarget;
    if (target && !target->disposed)
        target->mouseReleasedHandler(true);
    clickTarget.reset();
    dragging = false;
    const std::shared_ptr<ZoExtendedSprite> dragged = dragTarget;
    if (dragged)
        dragged->finishDrag();
    speedX = speedY = 0;
    dragTarget.reset();
    mouseZone = nullptr;
}

void ZoMouseControl::resetForTests()
{
    sortOrder = ASCENDING;
    clickStack.clear();
    clickTarget.reset();
    hasClickTarget = false;
    clickCoords.reset();
    dragging = false;
    dragTarget.reset();
    releaseSkipped = false;
    mouseZone = nullptr;
    clickDisabled = false;
    speedX = speedY = 0;
    pressedX = pressedY = 0;
    previousScreenX_ = previousScreenY_ = 0;
}

} // namespace zokr
