// The question before a device's uses are bought back with premium currency: the price, the
// balance, and the uses before and after.
#pragma once

#include "tav/ui/ConfirmationAnswer.h"
#include "zokr/ZoState.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tav {

class PictureButton;
class UiLoads;

class ChargeUnlockingDeviceConfirmDialog : public zokr::ZoState {
public:
    static constexpr uint32_t VEIL_COLOR = 0x77000000;
    static constexpr int WINDOW_WIDTH = 508;
    static constexpr int WINDOW_HEIGHT = 379;
    static constexpr int BUTTON_WIDTH = 210;
    static constexpr int BUTTON_HEIGHT = 81;

    // 0 for the run button, 1 for cancel, after the dialog has gone.
    using Callback = std::function<void(int choice)>;

    ChargeUnlockingDeviceConfirmDialog(int32_t deviceId, Callback callback);
    static std::shared_ptr<ChargeUnlockingDeviceConfirmDialog> show(int32_t deviceId, Callback callback);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    const std::shared_ptr<PictureButton>& runButton() const { return runButton_; }
    const std::shared_ptr<PictureButton>& cancelButton() const { return cancelButton_; }
    int32_t usesBefore() const { return usesBefore_; }
    int32_t usesAfter() const { return usesAfter_; }
    int32_t price() const { return price_; }

private:
    void answer(int choice);

    int32_t deviceId_;
    ConfirmationAnswer answer_;
    std::shared_ptr<UiLoads> loads_;
    int32_t usesBefore_ = 0;
    int32_t usesAfter_ = 0;
    int32_t price_ = 0;
    std::shared_ptr<PictureButton> runButton_;
    std::shared_ptr<PictureButton> cancelButton_;
};

} // namespace tav
