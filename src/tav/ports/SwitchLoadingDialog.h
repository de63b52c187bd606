// The screen switch's shared wait, backed by a loading dialog with the default curtain.
#pragma once

#include "tav/common/SwitchDialog.h"

#include <memory>

namespace tav {

class LoadingDialog;

class SwitchLoadingDialog : public SwitchDialog {
public:
    SwitchLoadingDialog();
    ~SwitchLoadingDialog() override;

    // What ZoUtil's port makes on first use.
    static std::shared_ptr<SwitchDialog> make() { return std::make_shared<SwitchLoadingDialog>(); }

    bool isOpened() const override;
    void open(bool useCurtain, bool useLoading) override;
    void close() override;
    void showLoadingIcon() override;
    void showMessageDialog(int kind, const std::string& message, std::function<void(int)> callback) override;

    const std::shared_ptr<LoadingDialog>& dialog() const { return dialog_; }

private:
    std::shared_ptr<LoadingDialog> dialog_;
};

} // namespace tav
