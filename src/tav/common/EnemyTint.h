// The tint that sets an opponent's robo apart wherever it is drawn (the field, the status panel,
// talk scenes): from its definition's hue, saturation and brightness, or a channel swap.
#pragma once

#include "platform/bitmap/ColorMatrixFilter.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tav {

class EnemyTint {
public:
    // Red takes green, green takes blue, blue takes red.
    static constexpr plat::ColorMatrixFilter COLORMATRIX_ENEMY{
        {0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0}};
    // (hue degrees, saturation %, brightness %); a triple cut short adjusts nothing for what it
    // lacks, and none gives the channel swap.
    static plat::ColorMatrixFilter createColorMatrixFilter(const std::optional<std::vector<int32_t>>& hsb);
};

} // namespace tav
