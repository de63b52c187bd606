/*
 * Paces frames by counting them from a base time, so rounding does not add up: at 45 per second
 * the offsets are 22, 44, 66 ms.
 */
#include "platform/app/FramePacer.h"

#include <algorithm>

namespace plat {

FramePacer::FramePacer(unsigned framesPerSecond, uint32_t now) : rate_(std::max(1u, framesPerSecond)), base_(now) {}

uint32_t FramePacer::dueAt() const
{
    return base_ + uint32_t(frames_ * 1000 / rate_);
}

void FramePacer::setRate(unsigned framesPerSecond, uint32_t now)
{
    const uint32_t due = dueAt();
    rate_ = std::max(1u, framesPerSecond);
    base_ = now;
    frames_ = 1;
    // Keeps the old due time if it comes sooner; the signed difference survives clock wrap-around.
    if (int32_t(due - dueAt()) < 0) {
        base_ = due;
        frames_ = 0;
    }
}

uint32_t FramePacer::take(uint32_t now)
{
    const int32_t wait = int32_t(dueAt() - now);
    if (wait > 0)
        return uint32_t(wait);
    // A full period late: restart from now, without catching up missed frames.
    if (-wait >= int32_t(1000 / rate_)) {
        base_ = now;
        frames_ = 1;
    } else {
        ++frames_;
    }
    return 0;
}

} // namespace plat
