#include "tav/ports/SwitchLoadingDialog.h"

#include "tav/ui/LoadingDialog.h"

namespace tav {

SwitchLoadingDialog::SwitchLoadingDialog()
    : dialog_(std::make_shared<LoadingDialog>())
{
}

SwitchLoadingDialog::~SwitchLoadingDialog()
{
    // A dialog still on the stack belongs to the engine until it is popped.
    if (!dialog_->isOpened())
        dialog_->dispose();
}

bool SwitchLoadingDialog::isOpened() const { return dialog_->isOpened(); }

void SwitchLoadingDialog::open(bool useCurtain, bool useLoading) { dialog_->open(useCurtain, useLoading); }

void SwitchLoadingDialog::close() { dialog_->close(); }

void SwitchLoadingDialog::showLoadingIcon() { dialog_->showLoadingIcon(); }

void SwitchLoadingDialog::showMessageDialog(int kind, const std::string& message, std::function<void(int)> callback)
{
    dialog_->showMessageDialog(kind, message, std::move(callback));
}

} // namespace tav
