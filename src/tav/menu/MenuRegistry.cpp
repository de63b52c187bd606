#include "tav/menu/MenuRegistry.h"

namespace tav {

void MenuRegistry::registerStates()
{
}

} // namespace tav
