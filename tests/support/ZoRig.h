// The engine on a manual clock, a scripted runtime and a recording GPU, with its debug log
// captured; and a probe state that writes what happens to it into a shared trace.
#pragma once

#include "support/ProcessScope.h"

#include "zokr/Zo.h"
#include "zokr/ZoState.h"
#include "zokr/input/ZoInputDevices.h"

#include "platform/app/CanvasSize.h"
#include "platform/app/scripted/ScriptedAppRuntime.h"
#include "platform/clock/manual/ManualClock.h"
#include "platform/gpu/recording/RecordingGpuContext.h"

#include <memory>
#include <string>
#include <vector>

namespace strelltest {

class ZoRig {
public:
    // Starts from a fresh process (when no other rig is alive) and captures the debug log; the
    // destructor leaves the process fresh again.
    explicit ZoRig(plat::ScreenSize stage = {plat::CanvasSize::width, plat::CanvasSize::height, plat::CanvasSize::width, plat::CanvasSize::height});
    ~ZoRig();
    ZoRig(const ZoRig&) = delete;
    ZoRig& operator=(const ZoRig&) = delete;

    // Starts the engine on the rig's runtime with the given first state.
    void start(std::shared_ptr<zokr::ZoState> initial, zokr::ZoOptions options = {});
    // Sets the timer to an absolute value, then runs one frame.
    void frameAt(uint32_t timerMs);
    // Moves the timer on, then runs one frame.
    void frameAfter(uint32_t ms);
    bool logged(const std::string& fragment) const;
    size_t loggedCount(const std::string& fragment) const;

    ProcessScope scope;
    plat::ManualClock clock;
    plat::RecordingGpuContext gpu;
    plat::ScriptedAppRuntime runtime;
    std::vector<std::string> log;
};

// A pointer held where the test puts it: world and screen positions alike.
struct FakePointer : zokr::ZoPointerDevice {
    double x = 0;
    double y = 0;
    bool isDown = false;
    void onMouseDown() override { }
    void onMouseUp() override { }
    void update(double, double) override { }
    void releaseAll() override { }
    void reset() override { }
    double worldX() const override { return x; }
    double worldY() const override { return y; }
    double screenX() const override { return x; }
    double screenY() const override { return y; }
    bool pressed() const override { return false; }
    bool down() const override { return isDown; }
    bool released() const override { return false; }
    bool isPressed() const override { return isDown; }
    bool isJustPressed() const override { return false; }
    bool isJustReleased() const override { return false; }
};

// A state that writes "name.event" lines into a trace: create, update, draw0 and draw1 (by drawing
// layer), pause, resume, back, swipe and dispose.
class ProbeState : public zokr::ZoState {
public:
    ProbeState(std::string name, std::shared_ptr<std::vector<std::string>> trace);

    void create() override;
    void update() override;
    void draw() override;
    void dispose() override;
    void onPause(const zokr::ZoState& source) override;
    void onResume(const zokr::ZoState& source) override;
    void onHardwareBackKeyDown() override;
    void onGestureSwipe(const zokr::ZoGestureSwipe& event) override;

    std::string name;
    std::shared_ptr<std::vector<std::string>> trace;
    // The engine's clock as the last update saw it.
    uint32_t seenNow = 0;
    double seenDt = -1;

private:
    void note(const std::string& event) { trace->push_back(name + "." + event); }
};

} // namespace strelltest
