// Asks the player to confirm one play of a gacha: the gacha's name, what one play costs (tickets,
// premium currency or coins) and what the player holds of it. It checks nothing itself; the caller
// gets 0 for run and 1 for cancel or the back key, after the dialog has gone.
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

class GachaConfirmDialog : public zokr::ZoState {
public:
    static constexpr uint32_t VEIL_COLOR = 0x77000000;
    static constexpr int WINDOW_WIDTH = 560;
    static constexpr int WINDOW_HEIGHT = 348;
    static constexpr int BUTTON_WIDTH = 210;
    static constexpr int BUTTON_HEIGHT = 81;
    static constexpr uint32_t TICKET_NOTE_COLOR = 0xFFFFF04C;

    using Callback = std::function<void(int choice)>;

    // paidWithCoins: a play of a coin gacha, shown with the coin and the coins held rather than as a
    // spend of premium currency.
    GachaConfirmDialog(std::string name, bool isPlayTicket, int32_t ticketId, bool useOnlyChargeMetal, int32_t price,
                       Callback callback, bool paidWithCoins = false);
    static std::shared_ptr<GachaConfirmDialog> show(const std::string& name, bool isPlayTicket, int32_t ticketId,
                                                    bool useOnlyChargeMetal, int32_t price, Callback callback,
                                                    bool paidWithCoins = false);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    const std::shared_ptr<PictureButton>& runButton() const { return runButton_; }
    const std::shared_ptr<PictureButton>& cancelButton() const { return cancelButton_; }
    // The lines the dialog shows, and the icon of its price box.
    const std::string& descText() const { return desc_; }
    const std::string& useText() const { return use_; }
    const std::string& priceText() const { return priceText_; }
    const std::string& hasText() const { return has_; }
    const std::string& icon() const { return icon_; }

private:
    void answer(int choice);

    std::string name_;
    bool isPlayTicket_;
    int32_t ticketId_;
    bool useOnlyChargeMetal_;
    int32_t price_;
    ConfirmationAnswer answer_;
    bool paidWithCoins_;
    std::shared_ptr<UiLoads> loads_;
    std::string desc_;
    std::string use_;
    std::string priceText_;
    std::string has_;
    std::string icon_;
    std::shared_ptr<PictureButton> runButton_;
    std::shared_ptr<PictureButton> cancelButton_;
};

} // namespace tav
