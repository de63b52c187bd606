#include "tav/guild/GuildRegistry.h"

namespace tav {

void GuildRegistry::registerStates()
{
}

} // namespace tav
