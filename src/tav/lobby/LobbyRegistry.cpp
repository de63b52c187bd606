#include "tav/lobby/LobbyRegistry.h"

namespace tav {

void LobbyRegistry::registerStates()
{
}

} // namespace tav
