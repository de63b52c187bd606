// The battle's game clock and its scheduled callbacks: what the engine's `now`, `dt` and
// `scheduleCallback` are to the field, owned per battle so that a battle runs headless and replays
// from its frame times alone. Game time is milliseconds in a wrapping 32-bit count.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace tav {

class BattleClock {
public:
    BattleClock();

    // Game milliseconds; wraps.
    uint32_t now = 0;
    // The game-time step of the current frame in seconds; 0 on a frame in which time stands still
    // and on the very first frame, as in the engine.
    double dt = 0;

    // Moves the clock on by one frame's game milliseconds, then runs the callbacks that fell due.
    void advance(uint32_t elapsedMs);

    // Runs fn once after ms of game time, in the scheduled step of a later frame; ms of 0 or less
    // runs it at once, inside the call. `owner` lets a disposed object drop what it left pending.
    void scheduleCallback(int32_t ms, std::function<void()> fn, const void* owner = nullptr);
    void cancelCallbacks(const void* owner);
    size_t scheduledCount() const;

    // Comparisons of game times that survive the wrap of the 32-bit count.
    static bool isBefore(uint32_t a, uint32_t b) { return int32_t(a - b) < 0; }
    static uint32_t later(uint32_t a, uint32_t b) { return isBefore(a, b) ? b : a; }
    // b - a as a signed span.
    static int32_t span(uint32_t a, uint32_t b) { return int32_t(b - a); }

private:
    struct Scheduled {
        int32_t count = 0;
        std::function<void()> fn;
        const void* owner = nullptr;
    };

    void runScheduled(int32_t step);

    std::vector<Scheduled> scheduled_;
};

} // namespace tav
