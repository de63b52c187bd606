#include "tav/ports/MessageDialogRsrcShell.h"

#include "tav/common/ZoUtil.h"
#include "tav/ui/MessageDialog.h"

#include "zokr/ZoState.h"
#include "zokr/ZoStateFactory.h"

namespace tav {

void MessageDialogRsrcShell::showErrorDialog(const std::string& text, std::function<void()> closed)
{
    MessageDialog::show(MessageDialog::TYPE_ERROR, text, [closed = std::move(closed)](int) {
        if (closed)
            closed();
    });
}

void MessageDialogRsrcShell::switchToTitle()
{
    if (auto title = zokr::ZoStateFactory::create(ZoUtil::TITLE_STATE))
        ZoUtil::switchState(std::move(title));
}

} // namespace tav
