#include "tav/title/TitleRegistry.h"

#include "tav/title/TitleGameState.h"

#include "zokr/ZoStateFactory.h"

namespace tav {

void TitleRegistry::registerStates()
{
    zokr::ZoStateFactory::registerState(TitleGameState::CLASS_NAME, [] { return std::make_shared<TitleGameState>(); });
}

} // namespace tav
