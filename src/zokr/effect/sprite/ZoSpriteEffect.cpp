/*
 * Provides the countdown, the ending and the rate calculation that the sprite effects share.
 */
#include "zokr/effect/sprite/ZoSpriteEffect.h"

#include "zokr/Zo.h"

#include <limits>

namespace zokr {

ZoSpriteEffect::ZoSpriteEffect(double durationSeconds, std::function<void()> fn)
    : duration(durationSeconds)
    , callback(std::move(fn))
{
}

double ZoSpriteEffect::ratePerSecond(double difference, double seconds)
{
    if (seconds > 0)
        return difference / seconds;
    // Without a duration the rate is infinite, so the first step passes the target and the caller
    // snaps to it.
    const double inf = std::numeric_limits<double>::infinity();
    return difference > 0 ? inf : difference < 0 ? -inf : 0;
}

void ZoSpriteEffect::start()
{
    active = true;
    countdown = duration;
}

void ZoSpriteEffect::update()
{
    // A duration of 0 or less does not end through this timer.
    if (countdown <= 0)
        return;
    countdown -= Zo::dt;
    if (countdown <= 0)
        destroy();
}

void ZoSpriteEffect::destroy()
{
    active = false;
    if (callback) {
        // A local copy stays valid if the callback replaces the stored one.
        const std::function<void()> fn = callback;
        fn();
    }
}

} // namespace zokr
