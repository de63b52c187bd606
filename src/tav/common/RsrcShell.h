// What the resource pipeline asks of the screens and of the connection: the error dialog and the
// way back to the title screen after a fatal resource error, and the game server's static path.
// Main backs it with MessageDialog, ZoUtil and HttpConnector.
#pragma once

#include <functional>
#include <string>

namespace tav {

class RsrcShell {
public:
    virtual ~RsrcShell() = default;

    // The modal message dialog of kind 10 (error, one button); closed runs after its button.
    virtual void showErrorDialog(const std::string& text, std::function<void()> closed) = 0;
    // Leaves whatever is shown for a new title screen, behind the loading protocol.
    virtual void switchToTitle() = 0;
    // The URL of a path under the game server's static files.
    virtual std::string getServletResourceUrl(const std::string& path) const = 0;
};

} // namespace tav
