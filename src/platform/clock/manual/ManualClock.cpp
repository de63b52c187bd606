/*
 * Readings live in plain fields, so time stands still between calls.
 */
#include "platform/clock/manual/ManualClock.h"

namespace plat {

ManualClock::ManualClock(uint32_t startMillis, double wallMillis, int64_t utcOffsetMillis)
    : timer_(startMillis), wall_(wallMillis), offset_(utcOffsetMillis)
{
}

void ManualClock::advance(uint32_t millis)
{
    // Unsigned addition wraps: 4294967295 advanced by 2 reads 1, while the wall clock keeps
    // growing.
    timer_ += millis;
    wall_ += millis;
}

} // namespace plat
