// The base of the title's own dialogs: the pictures it waits for before it is shown, and the
// close that pops the dialog at once and only then runs what the caller gave.
#pragma once

#include "tav/ui/UiLoads.h"

#include "zokr/ZoState.h"

#include <functional>
#include <memory>
#include <string>

namespace tav {

class AccountDialog : public zokr::ZoState {
public:
    AccountDialog();

    bool isLoaded() const override;
    void dispose() override;
    bool isOpen() const { return !closed_ && !disposed; }

protected:
    // Counts a per-language UI picture (a caption) or a UI picture in.
    void loadLocale(const std::string& name);
    void loadUi(const std::string& name);
    UiLoads::Picture picture(const std::string& name) const { return loads_->get(name); }
    // Pops the dialog (once) and then runs `then`.
    void closeThen(const std::function<void()>& then);
    // The entrance of the dialogs that rise into place.
    void riseIn();

private:
    std::shared_ptr<UiLoads> loads_;
    bool closed_ = false;
};

} // namespace tav
