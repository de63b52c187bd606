#include "tav/ports/MessageDialogRsrcShell.h"

#include "tav/common/ZoUtil.h"
#include "tav/ui/MessageDialog.h"

#include "zokr/ZoLogger.h"

namespace tav {

void MessageDialogRsrcShell::showErrorDialog(const std::string& text, std::function<void()> closed)
{
    // One failure is enough to end the screen: a second one while its dialog is up adds nothing.
    if (ZoUtil::heldForTitle()) {
        zokr::ZoLogger::writeDebugLog("RsrcManager: " + text);
        return;
    }
    auto dialog = MessageDialog::show(MessageDialog::TYPE_ERROR, text, [closed = std::move(closed)](int) {
        if (closed)
            closed();
    });
    ZoUtil::holdForTitle(dialog);
}

void MessageDialogRsrcShell::switchToTitle() { ZoUtil::switchToTitle(); }

} // namespace tav
