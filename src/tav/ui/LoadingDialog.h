// The busy state that covers the screen while something must finish before the player may act:
// it locks input, shows the busy icon and, when asked, a message dialog inside itself, so that an
// error shows above the pending operation and its answer reaches the caller while it stays open.
// Its owner opens and closes the one instance as often as it needs.
#pragma once

#include "zokr/ZoLockKey.h"
#include "zokr/ZoState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zokr {
class ZoExtendedSprite;
}

namespace tav {

class MessageDialog;

class LoadingDialog : public zokr::ZoState {
public:
    static constexpr uint32_t DEFAULT_CURTAIN_COLOR = 0x66000000;

    explicit LoadingDialog(uint32_t color = DEFAULT_CURTAIN_COLOR);

    // A dialog with that curtain (the default is fully transparent), opened with curtain and icon.
    static std::shared_ptr<LoadingDialog> show(uint32_t color = 0, bool lock = true);

    // Ignored when open.
    void open(bool useCurtain = false, bool useLoading = true, bool lock = true);
    // Ignored when closed; pops the dialog without disposing it and disposes an embedded message.
    void close();
    bool isOpened() const { return opened_; }
    // Opens the dialog when closed. The callback gets the choice; the dialog stays open.
    void showMessageDialog(int kind, const std::string& message, std::function<void(int)> callback,
                           std::optional<std::string> title = std::nullopt, int messagesize = -1);
    void showLoadingIcon();

    // The back key answers the embedded message dialog, which is drawn as part of this state.
    void onHardwareBackKeyDown() override;
    void dispose() override;

    const std::shared_ptr<MessageDialog>& messageDialog() const { return messageDialog_; }
    const std::shared_ptr<zokr::ZoExtendedSprite>& curtain() const { return curtain_; }
    uint32_t curtainColor() const { return curtainColor_; }
    zokr::ZoLockKey lockKey() const { return zokr::ZoLockKey(this, "LoadingDialog"); }

private:
    void showStep(std::weak_ptr<MessageDialog> weakDialog);
    void disposeMessageDialog();

    std::shared_ptr<zokr::ZoExtendedSprite> curtain_;
    std::shared_ptr<MessageDialog> messageDialog_;
    uint32_t curtainColor_;
    bool opened_ = false;
};

} // namespace tav
