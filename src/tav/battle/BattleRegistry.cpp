#include "tav/battle/BattleRegistry.h"

namespace tav {

void BattleRegistry::registerStates()
{
}

} // namespace tav
