/*
 * Passes each dialog call straight to one LoadingDialog that is built with the object and stays
 * the same for its whole life.
 */
#include "tav/ports/ConnectionLoadingDialog.h"

#include "tav/ui/LoadingDialog.h"

namespace tav {

ConnectionLoadingDialog::ConnectionLoadingDialog()
    : dialog_(std::make_shared<LoadingDialog>(CURTAIN_COLOR))
{
}

// The pointer handed out by dialog() can outlive this object; if the dialog was closed at that
// moment, such a holder is left with a disposed dialog.
ConnectionLoadingDialog::~ConnectionLoadingDialog()
{
    // A dialog still on the stack belongs to the engine until it is popped.
    if (!dialog_->isOpened())
        dialog_->dispose();
}

void ConnectionLoadingDialog::open(bool useCurtain) { dialog_->open(useCurtain); }

void ConnectionLoadingDialog::close() { dialog_->close(); }

bool ConnectionLoadingDialog::isOpened() const { return dialog_->isOpened(); }

void ConnectionLoadingDialog::showMessageDialog(int kind, const std::string& message,
                                                std::function<void(int)> callback, std::optional<std::string> title,
                                                int messageSize)
{
    dialog_->showMessageDialog(kind, message, std::move(callback), std::move(title), messageSize);
}

} // namespace tav
