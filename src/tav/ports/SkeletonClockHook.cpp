/*
 * Forwards the engine's elapsed seconds and its reset to the clock that WorldClock::clock()
 * returns.
 */
#include "tav/ports/SkeletonClockHook.h"

#include "platform/skeleton/WorldClock.h"

namespace tav {

void SkeletonClockHook::advanceTime(double seconds)
{
    plat::WorldClock::clock().advanceTime(seconds);
}

void SkeletonClockHook::clear()
{
    plat::WorldClock::clock().clear();
}

} // namespace tav
