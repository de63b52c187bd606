#include "tav/battle/BattleRegistry.h"

#include "tav/battle/BattleGameState.h"
#include "tav/data/ScreenArguments.h"

#include "zokr/ZoLogger.h"
#include "zokr/ZoStateFactory.h"

namespace tav {

void BattleRegistry::registerStates()
{
    zokr::ZoStateFactory::registerStateTaking<BattleArguments>(
        BattleGameState::CLASS_NAME, [](const BattleArguments& args) -> std::shared_ptr<zokr::ZoState> {
            if (!args.zonedef || !args.deckData) {
                zokr::ZoLogger::writeDebugLog("BattleGameState: opened without a zone and a dealt deck; no battle");
                return nullptr;
            }
            return std::make_shared<BattleGameState>(args);
        });
}

} // namespace tav
