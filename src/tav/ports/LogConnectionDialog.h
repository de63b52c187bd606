// The connection's dialog where no UI kit dialog is installed (a headless run): what it would
// show goes to the debug log, and its questions stay unanswered, as a player who never taps.
#pragma once

#include "tav/net/ConnectionDialog.h"

namespace tav {

class LogConnectionDialog : public ConnectionDialog {
public:
    void open(bool useCurtain) override;
    void close() override;
    bool isOpened() const override { return opened_; }
    void showMessageDialog(int kind, const std::string& message, std::function<void(int)> callback,
                           std::optional<std::string> title = std::nullopt, int messageSize = -1) override;

private:
    bool opened_ = false;
};

} // namespace tav
