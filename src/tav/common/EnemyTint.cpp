/*
 * Scales whole-number settings to the matrix's units and applies them in a fixed order: {90, -50,
 * 20} becomes hue 0.5, saturation -0.5, brightness 0.2.
 */
#include "tav/common/EnemyTint.h"

#include "platform/displaylist/ColorMatrix.h"

namespace tav {

plat::ColorMatrixFilter EnemyTint::createColorMatrixFilter(const std::optional<std::vector<int32_t>>& hsb)
{
    if (!hsb)
        return COLORMATRIX_ENEMY;
    auto at = [&](size_t i) { return i < hsb->size() ? double((*hsb)[i]) : 0.0; };
    plat::ColorMatrix matrix;
    matrix.adjustHue(at(0) / 180).adjustSaturation(at(1) / 100).adjustBrightness(at(2) / 100);
    return matrix.filter();
}

} // namespace tav
