#include "tav/guild/GuildRegistry.h"

#include "tav/data/arguments/FriendDialogArguments.h"
#include "tav/guild/GuildDialog.h"

#include "zokr/ZoStateFactory.h"

namespace tav {

void GuildRegistry::registerStates()
{
    using zokr::ZoStateFactory;
    ZoStateFactory::registerStateTaking<FriendDialogArguments>(GuildDialog::CLASS_NAME, [](FriendDialogArguments arguments) {
        return std::make_shared<GuildDialog>(std::move(arguments));
    });
}

} // namespace tav
