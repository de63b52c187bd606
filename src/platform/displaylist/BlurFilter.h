// A box blur of blurX by blurY canvas pixels, run quality times (1 to 3 look like a growing
// Gaussian).
#pragma once

#include "platform/displaylist/DisplayFilter.h"

#include <algorithm>
#include <cmath>

namespace plat {

class BlurFilter : public DisplayFilter {
public:
    static constexpr int MAX_QUALITY = 4;

    explicit BlurFilter(float blurX = 4, float blurY = 4, int quality = 1)
        : blurX(blurX), blurY(blurY), quality(quality)
    {
    }
    Kind kind() const override { return Kind::Blur; }
    float paddingX() const override { return spread(blurX); }
    float paddingY() const override { return spread(blurY); }
    int passes() const { return std::clamp(quality, 1, MAX_QUALITY); }

    float blurX, blurY;
    int quality;

protected:
    float spread(float blur) const { return std::isfinite(blur) && blur > 0 ? std::ceil(blur * float(passes()) / 2) + 1 : 0; }
};

} // namespace plat
