// When the next frame is due, on a millisecond timer at a rate of frames a second: never more
// frames in a second than the rate (1000 / 60 is no whole number of milliseconds), and a frame
// that comes late starts the schedule again instead of being made up by a burst.
#pragma once

#include <cstdint>

namespace plat {

class FramePacer {
public:
    FramePacer(unsigned framesPerSecond, uint32_t now);

    // The next frame is due one interval of the new rate from now, or sooner when it was already.
    void setRate(unsigned framesPerSecond, uint32_t now);
    unsigned rate() const { return rate_; }
    // 0 when a frame is due (it is then taken), else the milliseconds until it is.
    uint32_t take(uint32_t now);

private:
    uint32_t dueAt() const;

    unsigned rate_;
    // The schedule: frame n is due at base_ + n * 1000 / rate_.
    uint32_t base_;
    uint64_t frames_ = 0;
};

} // namespace plat
