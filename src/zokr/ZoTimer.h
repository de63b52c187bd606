// A repeating countdown in game time that an entity advances in its update.
#pragma once

#include <cstdint>
#include <functional>

namespace zokr {

class ZoTimer {
public:
    // Seconds between firings; firings left (0 fires without end); seconds until the next firing.
    double delay;
    std::function<void()> callback;
    uint32_t repeat;
    double timer;
    bool active = true;
    bool alive = true;

    ZoTimer(double delaySeconds, std::function<void()> fn, uint32_t repeatCount = 1, double start = -1)
        : delay(delaySeconds)
        , callback(std::move(fn))
        , repeat(repeatCount)
        , timer(start >= 0 ? start : delaySeconds)
    {
    }

    ZoTimer& pause()
    {
        if (alive)
            active = false;
        return *this;
    }
    ZoTimer& start()
    {
        if (alive)
            active = true;
        return *this;
    }
    ZoTimer& stop()
    {
        active = false;
        alive = false;
        return *this;
    }
};

} // namespace zokr
