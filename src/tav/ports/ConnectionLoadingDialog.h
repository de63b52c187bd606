// The connection's own wait and error dialogs, backed by a loading dialog with its darker curtain.
#pragma once

#include "tav/net/ConnectionDialog.h"

#include <memory>

namespace tav {

class LoadingDialog;

class ConnectionLoadingDialog : public ConnectionDialog {
public:
    ConnectionLoadingDialog();
    ~ConnectionLoadingDialog() override;

    void open(bool useCurtain) override;
    void close() override;
    bool isOpened() const override;
    void showMessageDialog(int kind, const std::string& message, std::function<void(int)> callback,
                           std::optional<std::string> title = std::nullopt, int messageSize = -1) override;

    const std::shared_ptr<LoadingDialog>& dialog() const { return dialog_; }

private:
    std::shared_ptr<LoadingDialog> dialog_;
};

} // namespace tav
