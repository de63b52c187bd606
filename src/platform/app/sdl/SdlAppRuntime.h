#pragma once

#include "platform/app/AppRuntime.h"
#include "platform/app/CanvasSize.h"
#include "platform/app/FramePacer.h"
#include "platform/app/SwipeDetector.h"
#include "platform/app/sdl/SdlTextInput.h"
#include "platform/clock/system/SystemClock.h"

#include <deque>
#include <memory>
#include <string>

namespace plat {

class GlesContext;

// The runtime on SDL2: one window with an OpenGL ES 2 context, or the offscreen video driver when
// headless. Frames are paced on the system timer at the asked rate, or at the screen's own rate
// when that is lower, and the runtime sleeps in between.
class SdlAppRuntime : public AppRuntime {
public:
    struct Options {
        std::string title = "strellvane";
        int width = CanvasSize::width;
        int height = CanvasSize::height;
        bool headless = false;
        unsigned frameRate = 60;
        // SDL turns SIGINT and SIGTERM into a quit event for the event loop to read; a runtime
        // whose events come from elsewhere never reads it, so it leaves the signals alone and
        // they end the process.
        bool signalsQuit = true;
    };

    // Fails with a runtime_error naming what SDL could not do.
    explicit SdlAppRuntime(const Options& options);
    ~SdlAppRuntime() override;
    SdlAppRuntime(const SdlAppRuntime&) = delete;
    SdlAppRuntime& operator=(const SdlAppRuntime&) = delete;

    AppEvent waitEvent() override;
    void setFrameRate(unsigned framesPerSecond) override;
    unsigned frameRate() const override { return pacer_.rate(); }
    ScreenSize screen() const override;
    const DeviceFacts& device() const override { return device_; }
    Clock& clock() override { return clock_; }
    GpuContext* gpu() override;
    void requestExit() override { exitRequested_ = true; }
    std::shared_ptr<TextInput> textInput() override { return textInput_; }

    // Maps an SDL key to the common virtual-key code; 0 for keys without one.
    static uint32_t virtualKeyCode(int sdlKeycode);

private:
    bool translate(const void* sdlEvent, AppEvent& out);

    SystemClock clock_;
    DeviceFacts device_;
    void* window_ = nullptr;
    void* glContext_ = nullptr;
    std::unique_ptr<GlesContext> gpu_;
    // The screen's refresh rate; 0 where it is not known (headless).
    unsigned displayRate_ = 0;
    FramePacer pacer_;
    bool exitRequested_ = false;
    bool headless_ = false;
    SwipeDetector swipes_;
    std::deque<AppEvent> pending_;
    std::shared_ptr<SdlTextInput> textInput_;
};

} // namespace plat
