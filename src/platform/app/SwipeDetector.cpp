/*
 * Remembers where and when the pointer went down, and on release judges the drag by its time, its
 * longer axis and the ratio of the two.
 */
#include "platform/app/SwipeDetector.h"

#include <cmath>

namespace plat {

void SwipeDetector::pointerDown(float x, float y, uint32_t timeMs)
{
    down_ = true;
    startX_ = x;
    startY_ = y;
    startTime_ = timeMs;
}

std::optional<AppEvent> SwipeDetector::pointerUp(float x, float y, uint32_t timeMs)
{
    if (!down_)
        return std::nullopt;
    down_ = false;
    // Unsigned subtraction holds across a wrap of the timer: down at 0xFFFFFFF0 and up at 0x10
    // gives 32 ms.
    if (uint32_t(timeMs - startTime_) > MAX_DURATION_MS)
        return std::nullopt;
    const float dx = x - startX_, dy = y - startY_;
    const float ax = std::fabs(dx), ay = std::fabs(dy);
    if (std::max(ax, ay) < MIN_DISTANCE)
        return std::nullopt;
    // A diagonal drag gives no swipe: one axis must clearly lead.
    if (ax >= 2 * ay)
        return AppEvent::swipe(dx > 0 ? 1 : -1, 0);
    if (ay >= 2 * ax)
        return AppEvent::swipe(0, dy > 0 ? 1 : -1);
    // A drag of 80 by 50 ends here: 80 is under 2 * 50, and 50 is under 2 * 80.
    return std::nullopt;
}

} // namespace plat
