// The three clocks the program reads: the millisecond timer since start, the wall clock and the
// device's offset from UTC. Everything that needs time is handed one of these, so tests can
// drive time by hand.
#pragma once

#include <cstdint>

namespace plat {

class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since the program started; runs on while the game is suspended.
    virtual uint32_t millisSinceStart() const = 0;
    // Milliseconds since the Unix epoch.
    virtual double wallMillis() const = 0;
    // Milliseconds to add to UTC to get the device's local time at the given epoch instant.
    virtual int64_t utcOffsetMillisAt(double epochMillis) const = 0;
};

} // namespace plat
