// Scales the sprite to a target on each axis at a steady rate.
#pragma once

#include "zokr/effect/sprite/ZoSpriteEffect.h"

namespace zokr {

class ZoScaleSpriteEffect : public ZoSpriteEffect {
public:
    ZoScaleSpriteEffect(double durationSeconds, std::function<void()> callback, double targetX, double targetY);

    double targetXScale;
    double targetYScale;
    double deltaX = 0;
    double deltaY = 0;

    void start() override;
    void update() override;
};

} // namespace zokr
