/*
 * Keeps a dialog back until its pictures are in, and lets it close a single time. The loads object
 * that collects the pictures is shared by the load calls, isLoaded() and dispose().
 */
#include "tav/title/AccountDialog.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"

namespace tav {

using zokr::Zo;

AccountDialog::AccountDialog()
    : loads_(std::make_shared<UiLoads>())
{
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
}

bool AccountDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

void AccountDialog::loadLocale(const std::string& name) { UiPorts::assetSource().loadLocaleUI(name, loads_->into(name)); }

void AccountDialog::loadUi(const std::string& name) { UiPorts::assetSource().loadUI(name, loads_->into(name)); }

void AccountDialog::closeThen(const std::function<void()>& then)
{
    // A second close, such as a repeated press, returns here, so `then` cannot run twice.
    if (closed_)
        return;
    closed_ = true;
    // The pop may dispose this dialog: keep it, and what is to run, alive until both are done.
    auto keep = shared_from_this();
    const std::function<void()> after = then;
    const auto& states = Zo::states();
    // Popping removes whatever state is on top, so it is done only when that is this dialog.
    // `after` runs either way.
    if (!states.empty() && states.back() == keep)
        Zo::popState();
    if (after)
        after();
}

void AccountDialog::riseIn() { CommonUIDesc::moveonSprite(shared_from_this(), 1); }

void AccountDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
