// The blinking hit flash on a robo: light, or heavy for a fatal hit. On Android it blinks by the
// screen blend mode, elsewhere between a colour filter and the robo's own filter.
#pragma once

#include "tav/battle/field/view/DisplayFilterEffect.h"

#include "platform/bitmap/ColorMatrixFilter.h"

#include <cstdint>

namespace tav {

class DamageFlashEffect : public DisplayFilterEffect {
public:
    static constexpr double LIGHT_SECONDS = 0.3;
    static constexpr double HEAVY_SECONDS = 0.7;

    DamageFlashEffect();

    void setup(bool fatal, std::optional<plat::BitmapFilter> base);
    void update() override;

    // Whether the last step showed the flash.
    bool isOn() const { return counter < 2; }

    bool fatal = false;
    uint32_t counter = 0;
    const plat::ColorMatrixFilter damageFilter;
    const plat::ColorMatrixFilter fatalDamageFilter;
};

} // namespace tav
