/*
 * Moves each axis of the sprite's scale at its own fixed rate, so that both arrive together after
 * the duration. A rate of 0 marks an axis as finished, and the effect ends when both are, without
 * using the base countdown.
 */
#include "zokr/effect/sprite/ZoScaleSpriteEffect.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace zokr {

namespace {

// One axis toward its target; its delta becomes 0 on arrival.
void approach(double& value, double& delta, double target)
{
    value += delta * Zo::dt;
    // Catches a step past the target and snaps back to it.
    if ((delta < 0 && value <= target) || (delta > 0 && value >= target)) {
        value = target;
        delta = 0;
    }
}

} // namespace

ZoScaleSpriteEffect::ZoScaleSpriteEffect(
    double durationSeconds, std::function<void()> fn, double targetX, double targetY)
    : ZoSpriteEffect(durationSeconds, std::move(fn))
    , targetXScale(targetX)
    , targetYScale(targetY)
{
}

void ZoScaleSpriteEffect::start()
{
    if (const auto owner = sprite()) {
        // From 1 to 3 over 2 seconds gives 1 per second.
        deltaX = ratePerSecond(targetXScale - owner->scale.x, duration);
        deltaY = ratePerSecond(targetYScale - owner->scale.y, duration);
    }
    ZoSpriteEffect::start();
}

void ZoScaleSpriteEffect::update()
{
    const auto owner = sprite();
    if (!owner)
        return;
    if (deltaX != 0)
        approach(owner->scale.x, deltaX, targetXScale);
    if (deltaY != 0)
        approach(owner->scale.y, deltaY, targetYScale);
    // Also ends the effect on its first update when both scales already match.
    if (deltaX == 0 && deltaY == 0)
        destroy();
}

} // namespace zokr
