/*
 * Ties each screen's class name to a function that builds it from its own argument type. Nothing
 * is built while registering; a dialog comes into being when its function is called.
 */
#include "tav/friends/FriendsRegistry.h"

#include "tav/data/arguments/FriendDialogArguments.h"
#include "tav/friends/CommentInputPopupDialog.h"
#include "tav/friends/FollowRejectDialog.h"
#include "tav/friends/FriendDialog.h"
#include "tav/friends/FriendListDialog.h"
#include "tav/friends/PresentListDialog.h"

#include "zokr/ZoStateFactory.h"

namespace tav {

// The type named in each registration has to be the one its function takes, and the arguments are
// moved on into the dialog.
void FriendsRegistry::registerStates()
{
    using zokr::ZoStateFactory;
    ZoStateFactory::registerStateTaking<FriendDialogArguments>(FriendDialog::CLASS_NAME, [](FriendDialogArguments arguments) {
        auto dialog = std::make_shared<FriendDialog>(std::move(arguments));
        return dialog;
    });
    ZoStateFactory::registerStateTaking<FriendListArguments>(FriendListDialog::CLASS_NAME, [](FriendListArguments arguments) {
        // No icon is given here, so the list dialog falls back to the frame picture in its
        // arguments.
        return std::make_shared<FriendListDialog>(std::move(arguments));
    });
    ZoStateFactory::registerStateTaking<FriendListItem::RejectArguments>(
        FollowRejectDialog::CLASS_NAME,
        [](FriendListItem::RejectArguments arguments) { return std::make_shared<FollowRejectDialog>(std::move(arguments)); });
    ZoStateFactory::registerStateTaking<CommentInputArguments>(
        CommentInputPopupDialog::CLASS_NAME,
        [](CommentInputArguments arguments) { return std::make_shared<CommentInputPopupDialog>(std::move(arguments)); });
    ZoStateFactory::registerStateTaking<ReplyArguments>(PresentListDialog::CLASS_NAME, [](ReplyArguments arguments) {
        return std::make_shared<PresentListDialog>(std::move(arguments));
    });
}

} // namespace tav
