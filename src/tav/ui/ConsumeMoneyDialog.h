// The question before coins are spent on an action: its title and description, the amount, run
// or cancel. The answer (0 run, 1 cancel) comes once, after the dialog has closed; the dialog
// neither shows nor checks the player's balance.
#pragma once

#include "tav/ui/ConfirmationAnswer.h"
#include "zokr/ZoState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tav {

class PictureButton;
class UiLoads;

class ConsumeMoneyDialog : public zokr::ZoState {
public:
    static constexpr int WINDOW_WIDTH = 560;
    static constexpr int WINDOW_HEIGHT = 400;
    static constexpr int BUTTON_WIDTH = 210;
    static constexpr int BUTTON_HEIGHT = 81;
    static constexpr int BAND_HEIGHT = 105;
    static constexpr uint32_t COVER = 0x77000000;
    using Callback = std::function<void(int choice)>;

    // message and desc are UI-text keys.
    ConsumeMoneyDialog(std::string message, std::string desc, int32_t price, Callback callback);
    static std::shared_ptr<ConsumeMoneyDialog> show(const std::string& message, const std::string& desc, int32_t price,
                                                    Callback callback);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    const std::shared_ptr<PictureButton>& runButton() const { return run_; }
    const std::shared_ptr<PictureButton>& cancelButton() const { return cancel_; }
    const std::string& shownPrice() const { return shownPrice_; }

private:
    void answer(int choice);

    std::string message_;
    std::string desc_;
    int32_t price_;
    ConfirmationAnswer answer_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<PictureButton> run_;
    std::shared_ptr<PictureButton> cancel_;
    std::string shownPrice_;
};

} // namespace tav
