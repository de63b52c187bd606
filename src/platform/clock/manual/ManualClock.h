#pragma once

#include "platform/clock/Clock.h"

namespace plat {

// A clock that moves only when told: the timer, the wall clock and the UTC offset are set and
// advanced by the test.
class ManualClock : public Clock {
public:
    explicit ManualClock(uint32_t startMillis = 0, double wallMillis = 1.7e12, int64_t utcOffsetMillis = 0);

    uint32_t millisSinceStart() const override { return timer_; }
    double wallMillis() const override { return wall_; }
    int64_t utcOffsetMillisAt(double) const override { return offset_; }

    // Moves the timer and the wall clock on together; the timer wraps at 2^32.
    void advance(uint32_t millis);
    void setTimer(uint32_t millis) { timer_ = millis; }
    void setWallMillis(double millis) { wall_ = millis; }
    void setUtcOffsetMillis(int64_t millis) { offset_ = millis; }

private:
    uint32_t timer_;
    double wall_;
    int64_t offset_;
};

} // namespace plat
