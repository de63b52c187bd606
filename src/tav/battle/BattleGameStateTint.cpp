/*
 * Forwards the battle screen's enemy colours to EnemyTint, so the matrices are defined in one
 * place only.
 */
#include "tav/battle/BattleGameState.h"

#include "tav/common/EnemyTint.h"

namespace tav {

const plat::ColorMatrixFilter BattleGameState::COLORMATRIX_ENEMY = EnemyTint::COLORMATRIX_ENEMY;

plat::ColorMatrixFilter BattleGameState::createColorMatrixFilter(const std::optional<std::vector<int32_t>>& hsb)
{
    return EnemyTint::createColorMatrixFilter(hsb);
}

} // namespace tav
