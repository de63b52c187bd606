/*
 * Fills ZoStateFactory with one creating lambda per screen or dialog, keyed by its CLASS_NAME. The
 * lambdas only describe how to build a state; none is built while registering. Entries made with
 * registerStateTaking receive their own Arguments type, the world map takes an untyped argument it
 * inspects itself, and the cube screen takes none.
 */
#include "tav/world/WorldRegistry.h"

#include "tav/data/arguments/WorldArguments.h"
#include "tav/world/ChallengeCubeState.h"
#include "tav/world/LoginPresentDialog.h"
#include "tav/world/PlayerRankUpDialog.h"
#include "tav/world/StartZoneDialog.h"
#include "tav/world/WorldGameState.h"

#include "zokr/ZoStateFactory.h"

namespace tav {

void WorldRegistry::registerStates()
{
    // Every screen that ends comes back here; only a campaign victory passes the rank before it.
    zokr::ZoStateFactory::registerState(WorldGameState::CLASS_NAME, [](const std::any& argument) {
        // The pointer form of any_cast yields null for an empty argument or one of another type
        // instead of throwing, so such an opening falls through to the plain world map.
        if (const auto* after = std::any_cast<WorldArguments>(&argument))
            return std::make_shared<WorldGameState>(after->lastRank, after->rewardMetal);
        return std::make_shared<WorldGameState>();
    });
    zokr::ZoStateFactory::registerStateTaking<StartZoneDialog::Arguments>(
        StartZoneDialog::CLASS_NAME,
        [](const StartZoneDialog::Arguments& arguments) { return std::make_shared<StartZoneDialog>(arguments); });
    zokr::ZoStateFactory::registerState(ChallengeCubeState::CLASS_NAME, [] { return std::make_shared<ChallengeCubeState>(); });
    zokr::ZoStateFactory::registerStateTaking<PlayerRankUpDialog::Arguments>(
        PlayerRankUpDialog::CLASS_NAME,
        [](const PlayerRankUpDialog::Arguments& arguments) { return std::make_shared<PlayerRankUpDialog>(arguments); });
    zokr::ZoStateFactory::registerStateTaking<LoginPresentDialog::Arguments>(
        LoginPresentDialog::CLASS_NAME,
        [](const LoginPresentDialog::Arguments& arguments) { return std::make_shared<LoginPresentDialog>(arguments); });
}

} // namespace tav
