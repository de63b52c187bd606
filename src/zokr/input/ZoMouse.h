// The pointer: one stamp slot, a four-state press machine advanced once a frame, and the mapping of
// the stage position through the letterbox offset, the zoom and the camera.
#pragma once

#include "zokr/ZoPoint.h"
#include "zokr/input/ZoInput.h"
#include "zokr/input/ZoInputDevices.h"

namespace zokr {

class ZoMouse : public ZoInput, public ZoPointerDevice {
public:
    static constexpr unsigned NUM_INPUTS = 1;

    // Press states.
    static constexpr int32_t JUST_PRESSED = 2;
    static constexpr int32_t HELD = 1;
    static constexpr int32_t UP = 0;
    static constexpr int32_t JUST_RELEASED = -1;

    ZoMouse();

    // World position.
    double x = 0;
    double y = 0;
    // Canvas position.
    ZoPoint screen;

    // Both dropped while Zo::isMouseDownDisabled().
    void onMouseDown() override;
    void onMouseUp() override;
    void update(double stageX, double stageY) override;
    void updatePos(double stageX, double stageY);
    bool isPressed() const override { return current_ > 0; }
    bool isJustPressed() const override { return current_ == JUST_PRESSED && last_ == JUST_PRESSED; }
    bool isJustReleased() const override { return current_ == JUST_RELEASED && last_ == JUST_RELEASED; }
    // Up, without touching the stamp.
    void reset() override;
    // An up event that no lock stops.
    void releaseMouse();
    int32_t state() const { return current_; }

    void releaseAll() override { ZoInput::releaseAll(); }
    double worldX() const override { return x; }
    double worldY() const override { return y; }
    double screenX() const override { return screen.x; }
    double screenY() const override { return screen.y; }
    bool pressed() const override { return ZoInput::pressed(0); }
    bool down() const override { return ZoInput::down(0); }
    bool released() const override { return ZoInput::released(0); }

private:
    int32_t current_ = UP;
    int32_t last_ = UP;
};

} // namespace zokr
