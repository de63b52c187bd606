// The sprite that takes part in click arbitration: press and release handlers and callbacks,
// priorities, cancels, dragging with bounds and snapping, throwing and gravity.
#pragma once

#include "zokr/ZoSprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace zokr {

class ZoExtendedSprite : public ZoSprite {
public:
    // (sprite, x, y): local pointer coordinates for presses and releases, the sprite's position for
    // drag starts and ends, the pointer's world position while dragging.
    using MouseCallback = std::function<void(ZoExtendedSprite& sprite, double x, double y)>;

    explicit ZoExtendedSprite(double px = 0, double py = 0,
                              const std::shared_ptr<const ZoEmbeddedImage>& graphic = nullptr);

    // Among candidates equally hovered, the higher value wins.
    uint32_t priorityID = 0;
    // Registers as a candidate even without callbacks.
    bool mouseAccessible = false;
    MouseCallback mousePressedCallback;
    MouseCallback mouseReleasedCallback;
    // Holds a press, from its press handler to its release handler.
    bool mousePressed = false;
    // The global position at the press.
    int32_t pressedX = 0;
    int32_t pressedY = 0;
    // The current press ends as a cancel; release callbacks read it to decide whether it counts.
    bool canceledAfterPressed = false;
    // The press is not cancelled when the pointer leaves the sprite or the sprite moves.
    bool releaseOnLeftDisabled = false;
    // Registers even outside the click zone.
    bool forceStack = false;
    bool clickable = false;

    bool mouseDraggable = false;
    bool mouseDragging = false;
    std::shared_ptr<ZoRect> boundsRect;
    std::shared_ptr<ZoSprite> boundsSprite;
    MouseCallback mouseDragStartedCallback;
    MouseCallback mouseDragFinishedCallback;
    MouseCallback mouseDraggingCallback;

    bool throwable = false;
    bool hasGravity = false;
    int32_t gravityX = 0;
    int32_t gravityY = 0;
    // Recorded only: nothing acts on them.
    double frictionX = 500;
    double frictionY = 500;
    double toleranceX = 10;
    double toleranceY = 10;

    // The control's target is this sprite.
    bool isClickTarget() const;
    // Pixel-perfect tests are not offered: every hit test is rectangular.
    void enableMouseClicks(bool onRelease = false, bool pixelPerfect = false, uint32_t alphaThreshold = 255);
    // Also drops both mouse callbacks.
    void disableMouseClicks();
    uint32_t clicks() const { return clicks_; }
    void setClicks(uint32_t value) { clicks_ = value; }
    // Bounds given as none keep the earlier ones.
    void enableMouseDrag(bool onetime = false, const std::shared_ptr<ZoSprite>& bounds = nullptr,
                         bool lockCenter = false, bool pixelPerfect = false, uint32_t alphaThreshold = 255,
                         const std::shared_ptr<ZoRect>& rect = nullptr);
    // Stops a running drag without its finished callback.
    void disableMouseDrag();
    void setDragLock(bool allowHorizontal = true, bool allowVertical = true);
    // Makes the sprite clickable when it is neither clickable nor draggable.
    void enableMouseThrow(int32_t xFactor, int32_t yFactor);
    void disableMouseThrow() { throwable = false; }
    // Grid sizes must be positive.
    void enableMouseSnap(int32_t snapX, int32_t snapY, bool onDrag = true, bool onRelease = false);
    void disableMouseSnap();
    void setGravity(int32_t gx, int32_t gy, double fx = 500, double fy = 500, double tx = 10, double ty = 10);
    void flipGravity();
    void restorePosBeforeDrag();

    // The pointer within the unscaled box grown by the margin, all in whole units.
    bool isMouseOver(double margin = 0) const;
    int32_t mouseX() const;
    int32_t mouseY() const;
    ZoPoint point() const { return ZoPoint(globalX(), globalY()); }

    int32_t sortIndex() const override;
    void update() override;
    virtual void mousePressedHandler();
    virtual void mouseReleasedHandler(bool cancel);
    virtual void startDrag();
    virtual void finishDrag();

private:
    void followPointer();
    void snap();

    uint32_t clicks_ = 0;
    bool clickOnRelease_ = false;
    bool oneTimeDrag_ = false;
    bool lockCenter_ = false;
    int32_t dragOffsetX_ = 0;
    int32_t dragOffsetY_ = 0;
    bool allowHorizontal_ = true;
    bool allowVertical_ = true;
    int32_t dragStartX_ = 0;
    int32_t dragStartY_ = 0;
    bool snapOnDrag_ = false;
    bool snapOnRelease_ = false;
    int32_t snapX_ = 0;
    int32_t snapY_ = 0;
    int32_t throwFactorX_ = 0;
    int32_t throwFactorY_ = 0;
};

} // namespace zokr
