#include "tav/garage/GarageRegistry.h"

namespace tav {

void GarageRegistry::registerStates()
{
}

} // namespace tav
