#include "tav/gacha/GachaRegistry.h"

namespace tav {

void GachaRegistry::registerStates()
{
}

} // namespace tav
