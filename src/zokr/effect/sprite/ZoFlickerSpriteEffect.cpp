/*
 * Changes the sprite's alpha once every few updates and puts the saved alpha back at the end,
 * before the callback.
 */
#include "zokr/effect/sprite/ZoFlickerSpriteEffect.h"

#include "zokr/ZoSprite.h"
#include "zokr/util/ZoMath.h"

namespace zokr {

ZoFlickerSpriteEffect::ZoFlickerSpriteEffect(
    double durationSeconds, std::function<void()> fn, unsigned frames, unsigned kind)
    : ZoSpriteEffect(durationSeconds, std::move(fn))
    , rate(frames)
    , rateCounter(int(frames))
    , type(kind)
{
}

void ZoFlickerSpriteEffect::start()
{
    if (const auto owner = sprite())
        savedAlpha = owner->alpha();
    ZoSpriteEffect::start();
}

void ZoFlickerSpriteEffect::update()
{
    // With a rate of 3 the first two updates return here and the third goes on.
    if (--rateCounter > 0)
        return;
    if (const auto owner = sprite()) {
        if (type == BLINK)
            owner->setAlpha(owner->alpha() != 0 ? 0 : savedAlpha);
        else
            owner->setAlpha(ZoMath::random() * 0.5 + 0.25);
    }
    // After the alpha change, since it may end the effect and restore the saved alpha.
    ZoSpriteEffect::update();
    rateCounter = int(rate);
}

void ZoFlickerSpriteEffect::destroy()
{
    if (const auto owner = sprite())
        owner->setAlpha(savedAlpha);
    ZoSpriteEffect::destroy();
}

} // namespace zokr
