#include "tav/shop/ShopRegistry.h"

namespace tav {

void ShopRegistry::registerStates()
{
}

} // namespace tav
