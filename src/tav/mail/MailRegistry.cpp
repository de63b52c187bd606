/*
 * Registers three mail dialogs with the state factory, each under its class name together with a
 * function that builds it from one argument struct.
 */
#include "tav/mail/MailRegistry.h"

#include "tav/mail/MessageInputPopupDialog.h"
#include "tav/mail/MessageListDialog.h"
#include "tav/mail/SystemMailDialog.h"

#include "zokr/ZoStateFactory.h"

namespace tav {

void MailRegistry::registerStates()
{
    using zokr::ZoStateFactory;
    // The type given here must match what the builder takes; the arguments arrive by value and are
    // moved on into the dialog.
    ZoStateFactory::registerStateTaking<MessageInputArguments>(
        MessageInputPopupDialog::CLASS_NAME,
        [](MessageInputArguments arguments) { return std::make_shared<MessageInputPopupDialog>(std::move(arguments)); });
    ZoStateFactory::registerStateTaking<MessageListArguments>(
        MessageListDialog::CLASS_NAME,
        [](MessageListArguments arguments) { return std::make_shared<MessageListDialog>(std::move(arguments)); });
    ZoStateFactory::registerStateTaking<SystemMailDialogArguments>(
        SystemMailDialog::CLASS_NAME,
        [](SystemMailDialogArguments arguments) { return std::make_shared<SystemMailDialog>(std::move(arguments)); });
}

} // namespace tav
