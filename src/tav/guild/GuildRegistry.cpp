/*
 * Ties four dialog class names to factories, each of which moves the arguments it receives into a
 * new shared dialog. The argument type in the template, the lambda's parameter and the dialog's
 * constructor have to agree.
 */
#include "tav/guild/GuildRegistry.h"

#include "tav/data/arguments/FriendDialogArguments.h"
#include "tav/data/arguments/GuildAffiliationArguments.h"
#include "tav/data/arguments/GuildJoinArguments.h"
#include "tav/guild/GuildAffiliationDialog.h"
#include "tav/guild/GuildDialog.h"
#include "tav/guild/GuildJoinDialog.h"
#include "tav/guild/GuildListArguments.h"
#include "tav/guild/GuildListDialog.h"

#include "zokr/ZoStateFactory.h"

namespace tav {

// Has to run before one of these dialogs is opened by its class name.
void GuildRegistry::registerStates()
{
    using zokr::ZoStateFactory;
    // The guild dialog shares its argument type with the friend dialog; the other three have guild
    // types of their own.
    ZoStateFactory::registerStateTaking<FriendDialogArguments>(GuildDialog::CLASS_NAME, [](FriendDialogArguments arguments) {
        return std::make_shared<GuildDialog>(std::move(arguments));
    });
    ZoStateFactory::registerStateTaking<GuildListArguments>(GuildListDialog::CLASS_NAME, [](GuildListArguments arguments) {
        return std::make_shared<GuildListDialog>(std::move(arguments));
    });
    ZoStateFactory::registerStateTaking<GuildAffiliationArguments>(
        GuildAffiliationDialog::CLASS_NAME,
        [](GuildAffiliationArguments arguments) { return std::make_shared<GuildAffiliationDialog>(std::move(arguments)); });
    ZoStateFactory::registerStateTaking<GuildJoinArguments>(GuildJoinDialog::CLASS_NAME, [](GuildJoinArguments arguments) {
        return std::make_shared<GuildJoinDialog>(std::move(arguments));
    });
}

} // namespace tav
