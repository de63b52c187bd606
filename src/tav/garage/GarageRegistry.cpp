#include "tav/garage/GarageRegistry.h"

#include "tav/garage/GarageGameState.h"
#include "tav/garage/RoboCombineState.h"

#include "zokr/ZoStateFactory.h"

namespace tav {

void GarageRegistry::registerStates()
{
    zokr::ZoStateFactory::registerState(GarageGameState::CLASS_NAME, [] { return std::make_shared<GarageGameState>(); });
    // The robo detail screen opens the combine screen with the robo it shows as the target.
    zokr::ZoStateFactory::registerStateTaking<std::shared_ptr<RoboDataWrapper>>(
        RoboCombineState::CLASS_NAME, [](const std::shared_ptr<RoboDataWrapper>& robo) -> std::shared_ptr<RoboCombineState> {
            if (!robo)
                return nullptr;
            return std::make_shared<RoboCombineState>(robo);
        });
}

} // namespace tav
