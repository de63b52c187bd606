// An outer glow: the picture's outline blurred, coloured, strengthened and laid under it.
#pragma once

#include "platform/displaylist/BlurFilter.h"

#include <cstdint>

namespace plat {

class GlowFilter : public BlurFilter {
public:
    explicit GlowFilter(uint32_t color = 0xFF0000, float alpha = 1, float blurX = 6, float blurY = 6,
                        float strength = 2, int quality = 1)
        : BlurFilter(blurX, blurY, quality), color(color & 0xFFFFFF), alpha(alpha), strength(strength)
    {
    }
    Kind kind() const override { return Kind::Glow; }

    uint32_t color;
    float alpha;
    float strength;
};

} // namespace plat
