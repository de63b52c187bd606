// The keyboard: one stamp slot per key code below 223, slot 0 also recording the last press of any key.
#pragma once

#include "zokr/input/ZoInput.h"
#include "zokr/input/ZoInputDevices.h"

namespace zokr {

class ZoKeyboard : public ZoInput, public ZoKeyDevice {
public:
    static constexpr unsigned NUM_INPUTS = 223;

    ZoKeyboard();

    // Codes of 223 or more (the back key among them) are not kept here.
    void onKeyDown(uint32_t keyCode) override;
    void onKeyUp(uint32_t keyCode) override;
    void releaseAll() override { ZoInput::releaseAll(); }
    bool down(uint32_t keyCode) const override { return ZoInput::down(keyCode); }
    bool pressed(uint32_t keyCode) const override { return ZoInput::pressed(keyCode); }
    bool released(uint32_t keyCode) const override { return ZoInput::released(keyCode); }
};

} // namespace zokr
