// What the resource pipeline asks of the screens: the error dialog and the way back to the title
// screen after a fatal resource error. Main backs it with MessageDialog and ZoUtil.
#pragma once

#include <functional>
#include <string>

namespace tav {

class RsrcShell {
public:
    virtual ~RsrcShell() = default;

    // The modal message dialog of kind 10 (error, one button) of a failure that ends the screen;
    // closed runs after its button.
    virtual void showErrorDialog(const std::string& text, std::function<void()> closed) = 0;
    // Leaves whatever is shown for a new title screen, behind the loading protocol.
    virtual void switchToTitle() = 0;
};

} // namespace tav
