#include "tav/world/WorldRegistry.h"

namespace tav {

void WorldRegistry::registerStates()
{
}

} // namespace tav
