#include "tav/friends/FriendsRegistry.h"

namespace tav {

void FriendsRegistry::registerStates()
{
}

} // namespace tav
