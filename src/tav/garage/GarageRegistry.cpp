#include "tav/garage/GarageRegistry.h"

#include "tav/garage/GarageGameState.h"

#include "zokr/ZoStateFactory.h"

namespace tav {

void GarageRegistry::registerStates()
{
    zokr::ZoStateFactory::registerState(GarageGameState::CLASS_NAME, [] { return std::make_shared<GarageGameState>(); });
}

} // namespace tav
