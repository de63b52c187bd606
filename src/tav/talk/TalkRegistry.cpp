#include "tav/talk/TalkRegistry.h"

namespace tav {

void TalkRegistry::registerStates()
{
}

} // namespace tav
