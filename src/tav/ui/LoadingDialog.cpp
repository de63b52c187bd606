/*
 * Shows a curtain and a loading icon as an engine state, and can put a message dialog on top.
 * open() and close() pair the state push with its pop through opened_, and both use one input lock
 * key. showMessageDialog() opens the state if necessary, locks input and lets showStep() poll
 * until the message dialog is loaded and can be added.
 */
#include "tav/ui/LoadingDialog.h"

#include "platform/app/CanvasSize.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/LoadingIcon.h"
#include "tav/ui/MessageDialog.h"

#include "zokr/Zo.h"
#include "zokr/ex/ZoExtendedSprite.h"

namespace tav {

using zokr::Zo;

namespace {

void iconShow()
{
    if (LoadingIcon::singleton)
        LoadingIcon::singleton->show();
}

void iconHide()
{
    if (LoadingIcon::singleton)
        LoadingIcon::singleton->hide();
}

} // namespace

LoadingDialog::LoadingDialog(uint32_t color)
    : curtainColor_(color)
{
    {
        ForeDrawingLayer fore;
        curtain_ = std::make_shared<zokr::ZoExtendedSprite>();
        // One pixel is enough: with its origin at the top-left corner, the scale stretches it over
        // the canvas. The fixed canvas size stands in when an engine dimension is 0.
        curtain_->load(plat::Bitmap(1, 1, color));
        curtain_->origin = {0, 0};
        curtain_->scale = {double(Zo::width ? Zo::width : unsigned(plat::CanvasSize::width)),
            double(Zo::height ? Zo::height : unsigned(plat::CanvasSize::height))};
        curtain_->drawingLayer = Zo::DRAWINGLAYER_FORE;
    }
    // The state stays at the origin, so the curtain needs no parent link (none can be made before
    // the dialog is owned).
    add(curtain_, false);
}

std::shared_ptr<LoadingDialog> LoadingDialog::show(uint32_t color, bool lock)
{
    auto dialog = std::make_shared<LoadingDialog>(color);
    dialog->open(true, true, lock);
    return dialog;
}

void LoadingDialog::open(bool useCurtain, bool useLoading, bool lock)
{
    // A repeated open() does nothing, so a single close() is enough to undo it.
    if (opened_)
        return;
    if (lock)
        Zo::lockInput(lockKey());
    curtain_->setVisible(useCurtain);
    // shared_from_this() requires that a shared_ptr already owns this dialog, as show() arranges.
    Zo::pushState(std::static_pointer_cast<LoadingDialog>(shared_from_this()));
    if (useLoading)
        iconShow();
    opened_ = true;
}

void LoadingDialog::close()
{
    if (!opened_)
        return;
    iconHide();
    // Unlock even if open() took no lock, because showMessageDialog() may have taken one under the
    // same key.
    Zo::unlockInput(lockKey());
    Zo::popState(true);
    disposeMessageDialog();
    opened_ = false;
}

void LoadingDialog::showMessageDialog(int kind, const std::string& message, std::function<void(int)> callback,
                                      std::optional<std::string> title, int messagesize)
{
    if (!opened_)
        open();
    iconHide();
    // Input stays locked until showStep() has added the loaded dialog.
    Zo::lockInput(lockKey());
    auto dialog = std::make_shared<MessageDialog>(kind, message, nullptr, std::move(title), nullptr, 0, std::nullopt,
                                                  false, messagesize);
    // The dialog stores a callback that refers back to it; a strong pointer there would form a
    // cycle and keep it alive.
    std::weak_ptr<MessageDialog> weakDialog = dialog;
    // The answer reaches the caller even when the loading dialog has gone meanwhile.
    auto closed = guard([this, weakDialog] {
        if (auto shown = weakDialog.lock(); shown && messageDialog_ == shown)
            disposeMessageDialog();
    });
    // The message dialog is taken down before the caller hears the choice, so the caller may show
    // another from its callback. The identity check in closed keeps a late answer from removing a
    // newer dialog.
    dialog->setCallback([closed, callback = std::move(callback)](int choice) mutable {
        closed();
        if (callback)
            callback(choice);
    });
    disposeMessageDialog();
    messageDialog_ = dialog;
    showStep(weakDialog);
}

void LoadingDialog::showStep(std::weak_ptr<MessageDialog> weakDialog)
{
    auto dialog = weakDialog.lock();
    // Polling ends here once either dialog is gone.
    if (disposed || !dialog || dialog->disposed)
        return;
    if (!dialog->isLoaded()) {
        Zo::scheduleCallback(1, guard([this, weakDialog] { showStep(weakDialog); }));
        return;
    }
    dialog->create();
    add(dialog);
    Zo::unlockInput(lockKey());
}

void LoadingDialog::showLoadingIcon() { iconShow(); }

void LoadingDialog::onHardwareBackKeyDown()
{
    if (messageDialog_ && !messageDialog_->disposed) {
        // The local copy keeps the message dialog alive while its handler runs, even if the answer
        // clears messageDialog_.
        auto shown = messageDialog_;
        shown->onHardwareBackKeyDown();
        return;
    }
    ZoState::onHardwareBackKeyDown();
}

void LoadingDialog::disposeMessageDialog()
{
    if (!messageDialog_)
        return;
    // Empty the member first, so a nested call returns early, while old holds the dialog through
    // remove() and dispose().
    auto old = std::move(messageDialog_);
    messageDialog_.reset();
    remove(old);
    old->dispose();
}

void LoadingDialog::dispose()
{
    disposeMessageDialog();
    ZoState::dispose();
}

} // namespace tav
