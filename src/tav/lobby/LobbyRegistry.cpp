/*
 * Registers four factories under their class names, each building its screen or dialog from one
 * typed argument, so they have to be in place before anything is opened by those names.
 */
#include "tav/lobby/LobbyRegistry.h"

#include "tav/data/arguments/MatchBattleArguments.h"
#include "tav/lobby/ChainVictoryRewardDialog.h"
#include "tav/lobby/MatchBattleState.h"
#include "tav/lobby/RaidBattleRescueDialog.h"
#include "tav/lobby/RaidBattleState.h"

#include "zokr/ZoStateFactory.h"

namespace tav {

void LobbyRegistry::registerStates()
{
    zokr::ZoStateFactory::registerStateTaking<MatchBattleArguments>(
        MatchBattleState::CLASS_NAME,
        [](const MatchBattleArguments& arguments) { return std::make_shared<MatchBattleState>(arguments); });
    // The template argument fixes what an opener hands over, here a plain int that is TYPE_WINS or
    // TYPE_POINT; changing it means changing the openers along with it.
    zokr::ZoStateFactory::registerStateTaking<int>(
        ChainVictoryRewardDialog::CLASS_NAME, [](const int& type) { return std::make_shared<ChainVictoryRewardDialog>(type); });
    zokr::ZoStateFactory::registerStateTaking<RaidBattleArguments>(
        RaidBattleState::CLASS_NAME, [](const RaidBattleArguments& arguments) { return std::make_shared<RaidBattleState>(arguments); });
    zokr::ZoStateFactory::registerStateTaking<RaidRescueArguments>(
        RaidBattleRescueDialog::CLASS_NAME,
        [](const RaidRescueArguments& arguments) { return std::make_shared<RaidBattleRescueDialog>(arguments); });
}

} // namespace tav
