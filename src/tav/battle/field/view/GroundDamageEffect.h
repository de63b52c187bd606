// The steady tint of a robo standing on a coloured ground condition; it lasts until removed.
#pragma once

#include "tav/battle/field/view/DisplayFilterEffect.h"

#include "platform/bitmap/ColorMatrixFilter.h"

#include <cstdint>

namespace tav {

class GroundDamageEffect : public DisplayFilterEffect {
public:
    static constexpr double TINT_AMOUNT = 0.7;

    explicit GroundDamageEffect(uint32_t rgb);

    // `fatal` is not used.
    void setup(bool fatal, std::optional<plat::BitmapFilter> base);
    void update() override;

    const uint32_t color;
    const plat::ColorMatrixFilter tint;

private:
    void applyTint();
};

} // namespace tav
