// The connection's dialog made on its first use: the connection is installed before the engine
// has a GPU context, and the dialog's pictures can only be made once it has one.
#pragma once

#include "tav/net/ConnectionDialog.h"

#include <memory>

namespace tav {

class DeferredConnectionDialog : public ConnectionDialog {
public:
    using Maker = std::function<std::shared_ptr<ConnectionDialog>()>;

    explicit DeferredConnectionDialog(Maker maker) : maker_(std::move(maker)) {}

    void open(bool useCurtain) override { made().open(useCurtain); }
    void close() override
    {
        if (dialog_)
            dialog_->close();
    }
    bool isOpened() const override { return dialog_ && dialog_->isOpened(); }
    void showMessageDialog(int kind, const std::string& message, std::function<void(int)> callback,
                           std::optional<std::string> title = std::nullopt, int messageSize = -1) override
    {
        made().showMessageDialog(kind, message, std::move(callback), std::move(title), messageSize);
    }

private:
    ConnectionDialog& made()
    {
        if (!dialog_)
            dialog_ = maker_();
        return *dialog_;
    }

    Maker maker_;
    std::shared_ptr<ConnectionDialog> dialog_;
};

} // namespace tav
