/*
 * Steps the sprite's alpha by a rate fixed at the start and ends on reaching the target, not on
 * the base countdown.
 */
#include "zokr/effect/sprite/ZoAlphaSpriteEffect.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace zokr {

ZoAlphaSpriteEffect::ZoAlphaSpriteEffect(double durationSeconds, std::function<void()> fn, double target)
    : ZoSpriteEffect(durationSeconds, std::move(fn))
    , targetAlpha(target)
{
}

void ZoAlphaSpriteEffect::start()
{
    // From 1 to 0.5 over 2 seconds gives -0.25 per second.
    if (const auto owner = sprite())
        delta = ratePerSecond(targetAlpha - owner->alpha(), duration);
    ZoSpriteEffect::start();
}

void ZoAlphaSpriteEffect::update()
{
    const auto owner = sprite();
    if (!owner)
        return;
    owner->setAlpha(owner->alpha() + delta * Zo::dt);
    const double a = owner->alpha();
    // The sign of the rate tells which side counts as past the target; a zero rate ends at once.
    if (delta == 0 || (delta < 0 && a <= targetAlpha) || (delta > 0 && a >= targetAlpha)) {
        owner->setAlpha(targetAlpha);
        destroy();
    }
}

} // namespace zokr
