// The resource pipeline's error dialog as a pushed message dialog of the error kind, and its way
// back to the title screen through the screen switch. The failure ends the screen: while its
// dialog is on its way nothing else opens (ZoUtil::holdForTitle), and its button leads to the title.
#pragma once

#include "tav/common/RsrcShell.h"

namespace tav {

class MessageDialogRsrcShell : public RsrcShell {
public:
    void showErrorDialog(const std::string& text, std::function<void()> closed) override;
    // Nothing happens while no title screen is registered.
    void switchToTitle() override;
};

} // namespace tav
