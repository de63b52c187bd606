// The seats of the pointer, the keyboard and the click arbitration in the frame. The engine routes
// the runtime's events and the frame's steps to whatever objects are installed here (Zo::installInput);
// with none installed the pointer stands at (0, 0), unpressed, and nothing is arbitrated.
#pragma once

#include <cstdint>

namespace zokr {

class ZoGroup;

class ZoPointerDevice {
public:
    virtual ~ZoPointerDevice() = default;
    virtual void onMouseDown() = 0;
    virtual void onMouseUp() = 0;
    // The frame advance, with the pointer's stage position in device pixels.
    virtual void update(double stageX, double stageY) = 0;
    virtual void releaseAll() = 0;
    virtual void reset() = 0;

    // World position (canvas plus camera) and screen position (canvas).
    virtual double worldX() const = 0;
    virtual double worldY() const = 0;
    virtual double screenX() const = 0;
    virtual double screenY() const = 0;
    // Button 0 went down during the last frame, is down, went up during the last frame.
    virtual bool pressed() const = 0;
    virtual bool down() const = 0;
    virtual bool released() const = 0;
    // The press machine that the game reads: pressed or held; the one frame that first saw the
    // press; the one frame that first saw the release.
    virtual bool isPressed() const = 0;
    virtual bool isJustPressed() const = 0;
    virtual bool isJustReleased() const = 0;
};

class ZoKeyDevice {
public:
    virtual ~ZoKeyDevice() = default;
    virtual void onKeyDown(uint32_t keyCode) = 0;
    virtual void onKeyUp(uint32_t keyCode) = 0;
    virtual void releaseAll() = 0;
    // The key is down; went down during the last frame; went up during the last frame.
    virtual bool down(uint32_t keyCode) const = 0;
    virtual bool pressed(uint32_t keyCode) const = 0;
    virtual bool released(uint32_t keyCode) const = 0;
};

class ZoClickArbiter {
public:
    virtual ~ZoClickArbiter() = default;
    // Chooses this frame's click target among the candidates of the last frame.
    virtual void update() = 0;
    // While set, the entities updating now register no click candidates.
    virtual void setClickDisabled(bool disabled) = 0;
    virtual bool clickDisabled() const = 0;
    // The clipping group whose rectangle bounds the clicks of the members updating now; none clears it.
    virtual void setMouseZone(const ZoGroup* zone) = 0;
};

} // namespace zokr
