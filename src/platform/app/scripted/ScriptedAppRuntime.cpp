/*
 * Plays a script of timed events against a manual clock. The building calls keep the script sorted
 * by time, and waitEvent takes from its front, moving the clock as it goes. Pointer events also
 * pass through the swipe detector, and a swipe it finds waits in a second queue that is served
 * before the script.
 */
#include "platform/app/scripted/ScriptedAppRuntime.h"

#include <algorithm>

namespace plat {

ScriptedAppRuntime::ScriptedAppRuntime(ManualClock& clock, GpuContext* gpu, ScreenSize screen)
    : clock_(clock), gpu_(gpu), screen_(screen)
{
    device_.screenResolutionX = screen.fullWidth;
    device_.screenResolutionY = screen.fullHeight;
}

ScriptedAppRuntime& ScriptedAppRuntime::at(uint32_t timeMs, AppEvent event)
{
    // upper_bound finds the place after events of the same time, which keeps equal times in script
    // order.
    auto it = std::upper_bound(script_.begin(), script_.end(), timeMs,
                               [](uint32_t t, const Timed& timed) { return t < timed.time; });
    script_.insert(it, Timed{timeMs, event});
    return *this;
}

uint32_t ScriptedAppRuntime::lastScriptedTime() const
{
    return script_.empty() ? clock_.millisSinceStart() : script_.back().time;
}

ScriptedAppRuntime& ScriptedAppRuntime::frames(int count, uint32_t intervalMs)
{
    // Starts from the script's last event, or from the clock when it is empty: at time 0,
    // frames(3) gives 16, 32 and 48, and a second call goes on from there.
    uint32_t time = lastScriptedTime();
    for (int i = 0; i < count; ++i) {
        time += intervalMs;
        at(time, AppEvent::frame());
    }
    return *this;
}

ScriptedAppRuntime& ScriptedAppRuntime::drag(float x0, float y0, float x1, float y1, uint32_t startMs,
                                             uint32_t durationMs, int steps)
{
    // At least one step, since the count divides below.
    steps = std::max(steps, 1);
    at(startMs, AppEvent::pointer(AppEventType::PointerDown, x0, y0));
    for (int i = 1; i <= steps; ++i) {
        const float f = float(i) / float(steps);
        // Multiplying before dividing spreads the moves evenly: 100 ms in 4 steps gives 25, 50, 75
        // and 100. The release shares the last time and follows that move because it is added
        // later.
        at(startMs + durationMs * uint32_t(i) / uint32_t(steps),
           AppEvent::pointer(AppEventType::PointerMove, x0 + (x1 - x0) * f, y0 + (y1 - y0) * f));
    }
    at(startMs + durationMs, AppEvent::pointer(AppEventType::PointerUp, x1, y1));
    return *this;
}

AppEvent ScriptedAppRuntime::waitEvent()
{
    if (exitRequested_)
        return AppEvent::of(AppEventType::Quit);
    if (!pending_.empty()) {
        AppEvent event = pending_.front();
        pending_.pop_front();
        return event;
    }
    if (script_.empty())
        return AppEvent::of(AppEventType::Quit);
    Timed next = script_.front();
    script_.pop_front();
    const uint32_t now = clock_.millisSinceStart();
    // The signed difference copes with a timer wrap, and an event already past is handed out
    // without touching the clock.
    if (int32_t(next.time - now) > 0)
        clock_.advance(next.time - now);
    // Swipes are timed by the clock as it now stands, which for a late event is later than its
    // scripted time.
    const uint32_t stamp = clock_.millisSinceStart();
    if (next.event.type == AppEventType::PointerDown)
        swipes_.pointerDown(next.event.x, next.event.y, stamp);
    if (next.event.type == AppEventType::PointerUp)
        if (auto swipe = swipes_.pointerUp(next.event.x, next.event.y, stamp))
            pending_.push_back(*swipe);
    return next.event;
}

void ScriptedAppRuntime::setFrameRate(unsigned framesPerSecond)
{
    frameRate_ = framesPerSecond;
    frameRates_.push_back(framesPerSecond);
}

} // namespace plat
