// Blinks the sprite (alpha off and on) or flickers it (random alpha) every few frames.
#pragma once

#include "zokr/effect/sprite/ZoSpriteEffect.h"

namespace zokr {

class ZoFlickerSpriteEffect : public ZoSpriteEffect {
public:
    static constexpr unsigned BLINK = 0;
    static constexpr unsigned FLICKER = 1;

    // The time limit counts only in the frames that change the alpha.
    ZoFlickerSpriteEffect(double durationSeconds, std::function<void()> callback, unsigned frames, unsigned kind);

    double savedAlpha = 1;
    unsigned rate;
    int rateCounter;
    unsigned type;

    void start() override;
    void update() override;
    void destroy() override;
};

} // namespace zokr
