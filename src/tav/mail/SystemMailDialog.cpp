#include "tav/mail/SystemMailDialog.h"

#include "tav/friends/map/DialogSystemMailChecker.h"

#include "zokr/Zo.h"

namespace tav {

SystemMailDialog::SystemMailDialog(SystemMailDialogArguments arguments)
    : arguments_(std::move(arguments))
{
}

void SystemMailDialog::create() { }

// The mail's own dialogs take this state's place: it steps aside on its first frame and hands the
// mail over.
void SystemMailDialog::update()
{
    ZoState::update();
    if (handed_)
        return;
    handed_ = true;
    auto keep = shared_from_this();
    const auto mail = arguments_.mail;
    const auto then = arguments_.then;
    zokr::Zo::popState();
    DialogSystemMailChecker::processDialogMail(mail, [then](std::function<void()>) {
        if (then)
            then();
    });
}

} // namespace tav
