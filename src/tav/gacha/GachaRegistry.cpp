/*
 * Ties the class name of GachaState to a factory that builds the screen from the reply in its
 * ReplyArguments.
 */
#include "tav/gacha/GachaRegistry.h"

#include "tav/data/arguments/ReplyArguments.h"
#include "tav/gacha/GachaState.h"

#include "zokr/ZoStateFactory.h"

namespace tav {

void GachaRegistry::registerStates()
{
    zokr::ZoStateFactory::registerStateTaking<ReplyArguments>(
        GachaState::CLASS_NAME, [](const ReplyArguments& arguments) { return std::make_shared<GachaState>(arguments.reply); });
}

} // namespace tav
