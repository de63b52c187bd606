// The shared loading dialog that covers a wait for a screen or dialog to load, and the
// download-error question shown inside it when a screen change gives up. The UI kit's
// LoadingDialog answers it; tests fake it.
#pragma once

#include <functional>
#include <string>

namespace tav {

class SwitchDialog {
public:
    // The message dialog kind of a screen change that timed out: "txt_proceed" (0), "txt_totitle" (1).
    static constexpr int TYPE_CONNECTION_ERROR_DOWNLOAD = 13;

    virtual ~SwitchDialog() = default;

    virtual bool isOpened() const = 0;
    // Ignored while open: takes the dialog's input lock and pushes it on the state stack.
    virtual void open(bool useCurtain, bool useLoading) = 0;
    // Ignored while closed: pops it without disposing it, so the one instance serves every wait.
    virtual void close() = 0;
    virtual void showLoadingIcon() = 0;
    // Opens the dialog when closed; the callback gets 0 for the first button, 1 for the second.
    virtual void showMessageDialog(int kind, const std::string& message, std::function<void(int)> callback) = 0;
};

} // namespace tav
