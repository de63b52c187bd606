#pragma once

#include "platform/app/AppRuntime.h"
#include "platform/app/CanvasSize.h"
#include "platform/app/SwipeDetector.h"
#include "platform/clock/manual/ManualClock.h"

#include <deque>
#include <memory>
#include <vector>

namespace plat {

// A runtime for tests: events are scripted at times of a manual clock and handed out in time
// order (in script order for equal times), the clock moving to each event's time. When the
// script runs out it answers Quit.
class ScriptedAppRuntime : public AppRuntime {
public:
    explicit ScriptedAppRuntime(ManualClock& clock, GpuContext* gpu = nullptr,
        ScreenSize screen = {CanvasSize::width, CanvasSize::height, CanvasSize::width, CanvasSize::height});

    // Schedules an event at an absolute timer time.
    ScriptedAppRuntime& at(uint32_t timeMs, AppEvent event);
    // Schedules `count` frames `intervalMs` apart, the first one interval after the last event.
    ScriptedAppRuntime& frames(int count, uint32_t intervalMs = 16);
    // A pointer drag from (x0, y0) to (x1, y1) starting at startMs, in `steps` moves.
    ScriptedAppRuntime& drag(float x0, float y0, float x1, float y1, uint32_t startMs, uint32_t durationMs, int steps = 4);
    uint32_t lastScriptedTime() const;
    bool finished() const { return script_.empty() && pending_.empty(); }

    AppEvent waitEvent() override;
    void setFrameRate(unsigned framesPerSecond) override;
    unsigned frameRate() const override { return frameRate_; }
    ScreenSize screen() const override { return screen_; }
    const DeviceFacts& device() const override { return device_; }
    DeviceFacts& device() { return device_; }
    Clock& clock() override { return clock_; }
    GpuContext* gpu() override { return gpu_; }
    void requestExit() override { exitRequested_ = true; }
    bool exitRequested() const { return exitRequested_; }
    // The keyboard the program's text fields type with; none unless one is set.
    void setTextInput(std::shared_ptr<TextInput> input) { textInput_ = std::move(input); }
    std::shared_ptr<TextInput> textInput() override { return textInput_; }

    // Every frame rate set, in order.
    const std::vector<unsigned>& frameRateHistory() const { return frameRates_; }

private:
    struct Timed {
        uint32_t time;
        AppEvent event;
    };

    ManualClock& clock_;
    GpuContext* gpu_;
    ScreenSize screen_;
    DeviceFacts device_;
    std::deque<Timed> script_;
    std::deque<AppEvent> pending_;
    SwipeDetector swipes_;
    unsigned frameRate_ = 60;
    std::vector<unsigned> frameRates_;
    bool exitRequested_ = false;
    std::shared_ptr<TextInput> textInput_;
};

} // namespace plat
