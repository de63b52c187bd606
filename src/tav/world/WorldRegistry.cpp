#include "tav/world/WorldRegistry.h"

#include "tav/world/ChallengeCubeState.h"
#include "tav/world/LoginPresentDialog.h"
#include "tav/world/PlayerRankUpDialog.h"

#include "zokr/ZoStateFactory.h"

namespace tav {

void WorldRegistry::registerStates()
{
    zokr::ZoStateFactory::registerState(ChallengeCubeState::CLASS_NAME, [] { return std::make_shared<ChallengeCubeState>(); });
    zokr::ZoStateFactory::registerStateTaking<PlayerRankUpDialog::Arguments>(
        PlayerRankUpDialog::CLASS_NAME,
        [](const PlayerRankUpDialog::Arguments& arguments) { return std::make_shared<PlayerRankUpDialog>(arguments); });
    zokr::ZoStateFactory::registerStateTaking<LoginPresentDialog::Arguments>(
        LoginPresentDialog::CLASS_NAME,
        [](const LoginPresentDialog::Arguments& arguments) { return std::make_shared<LoginPresentDialog>(arguments); });
}

} // namespace tav
