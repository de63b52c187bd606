#include "tav/lobby/LobbyRegistry.h"

#include "tav/data/arguments/MatchBattleArguments.h"
#include "tav/lobby/ChainVictoryRewardDialog.h"
#include "tav/lobby/MatchBattleState.h"

#include "zokr/ZoStateFactory.h"

namespace tav {

void LobbyRegistry::registerStates()
{
    zokr::ZoStateFactory::registerStateTaking<MatchBattleArguments>(
        MatchBattleState::CLASS_NAME,
        [](const MatchBattleArguments& arguments) { return std::make_shared<MatchBattleState>(arguments); });
    zokr::ZoStateFactory::registerStateTaking<int>(
        ChainVictoryRewardDialog::CLASS_NAME, [](const int& type) { return std::make_shared<ChainVictoryRewardDialog>(type); });
}

} // namespace tav
