#pragma once

#include "platform/clock/Clock.h"

#include <chrono>

namespace plat {

// The real clocks: a steady timer from construction, the system wall clock, and the local time
// zone as the C library knows it (TZ included).
class SystemClock : public Clock {
public:
    SystemClock();

    uint32_t millisSinceStart() const override;
    double wallMillis() const override;
    int64_t utcOffsetMillisAt(double epochMillis) const override;

private:
    std::chrono::steady_clock::time_point start_;
};

} // namespace plat
