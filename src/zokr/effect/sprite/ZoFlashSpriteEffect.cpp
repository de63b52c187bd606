/*
 * Swaps the sprite's colour for the flash colour and lets the base countdown end it.
 */
#include "zokr/effect/sprite/ZoFlashSpriteEffect.h"

#include "zokr/ZoSprite.h"

namespace zokr {

ZoFlashSpriteEffect::ZoFlashSpriteEffect(double durationSeconds, std::function<void()> fn, uint32_t argb)
    : ZoSpriteEffect(durationSeconds, std::move(fn))
    , color(argb)
{
}

void ZoFlashSpriteEffect::start()
{
    if (const auto owner = sprite()) {
        // Saved before the change, or there would be nothing to restore.
        savedColor = owner->color();
        owner->color(color);
    }
    ZoSpriteEffect::start();
}

void ZoFlashSpriteEffect::destroy()
{
    // Restored first, so the callback sees the original colour.
    if (const auto owner = sprite())
        owner->color(savedColor);
    ZoSpriteEffect::destroy();
}

} // namespace zokr
