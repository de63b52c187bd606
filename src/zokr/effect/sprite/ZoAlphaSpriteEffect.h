// Fades the sprite's alpha to a target at a steady rate.
#pragma once

#include "zokr/effect/sprite/ZoSpriteEffect.h"

namespace zokr {

class ZoAlphaSpriteEffect : public ZoSpriteEffect {
public:
    ZoAlphaSpriteEffect(double durationSeconds, std::function<void()> callback, double target);

    double targetAlpha;
    // Alpha per second.
    double delta = 0;

    void start() override;
    void update() override;
};

} // namespace zokr
