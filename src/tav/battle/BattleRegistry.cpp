#include "tav/battle/BattleRegistry.h"

#include "tav/battle/BattleGameState.h"
#include "tav/data/BattleArguments.h"

#include "zokr/ZoLogger.h"
#include "zokr/ZoStateFactory.h"

namespace tav {

void BattleRegistry::registerStates()
{
    zokr::ZoStateFactory::registerState(BattleGameState::CLASS_NAME, []() -> std::shared_ptr<zokr::ZoState> {
        std::optional<BattleArguments> args = BattleArguments::take();
        if (!args || !args->zonedef || !args->deckData) {
            zokr::ZoLogger::writeDebugLog("BattleGameState: opened without a zone and a dealt deck; no battle");
            return nullptr;
        }
        return std::make_shared<BattleGameState>(*args);
    });
}

} // namespace tav
