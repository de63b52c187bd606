// The enemy tint: a colour matrix from a robo definition's hue, saturation and brightness, or the
// channel swap for a definition without them.
#include "tav/battle/BattleGameState.h"

#include "platform/displaylist/ColorMatrix.h"

namespace tav {

const plat::ColorMatrixFilter BattleGameState::COLORMATRIX_ENEMY{
    {0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0}};

plat::ColorMatrixFilter BattleGameState::createColorMatrixFilter(const std::optional<std::vector<int32_t>>& hsb)
{
    if (!hsb)
        return COLORMATRIX_ENEMY;
    // A triple cut short adjusts nothing for what it lacks.
    auto at = [&](size_t i) { return i < hsb->size() ? double((*hsb)[i]) : 0.0; };
    plat::ColorMatrix matrix;
    matrix.adjustHue(at(0) / 180).adjustSaturation(at(1) / 100).adjustBrightness(at(2) / 100);
    return matrix.filter();
}

} // namespace tav
