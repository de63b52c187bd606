// Multiplies the sprite by a colour for a while; the colour comes back at 8-bit precision.
#pragma once

#include "zokr/effect/sprite/ZoSpriteEffect.h"

#include <cstdint>

namespace zokr {

class ZoFlashSpriteEffect : public ZoSpriteEffect {
public:
    ZoFlashSpriteEffect(double durationSeconds, std::function<void()> callback, uint32_t argb);

    uint32_t color;
    uint32_t savedColor = 0;

    void start() override;
    void destroy() override;
};

} // namespace zokr
