// The offer to skip the own raid's cool-down for coins: the price the server quoted and the stamina
// the battle will cost, with run and cancel. Run checks stamina, coins, the raid deck's leader and
// the robo box in that order and stays open on the first that fails; the back key is not bound.
#pragma once

#include "zokr/ZoState.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tav {

class PictureButton;
class UiLoads;

class RaidTimeCrunchDialog : public zokr::ZoState {
public:
    static constexpr const char* LESS_MONEY_DIALOG = "LessMoneyDialog";
    static constexpr const char* METAL_SHOP_DIALOG = "MetalShopDialog";
    static constexpr std::array<const char*, 2> SEATS{LESS_MONEY_DIALOG, METAL_SHOP_DIALOG};
    static constexpr uint32_t CURTAIN = 0x77000000;
    static constexpr int WINDOW_WIDTH = 560;
    static constexpr int WINDOW_HEIGHT = 348;
    static constexpr int BUTTON_WIDTH = 210;
    static constexpr int BUTTON_HEIGHT = 81;
    static constexpr int32_t DECK_TYPE = 2;
    static constexpr int32_t SHOP_STAMINA = 1;
    static constexpr int32_t SHOP_MONEY = 2;

    // What run finds, in the order it looks.
    enum class Check { OK, STAMINA, MONEY, LEADER, ROBOS };
    using Callback = std::function<void(int choice)>;

    RaidTimeCrunchDialog(int32_t useMoney, int32_t useStamina, std::function<void()> refreshFunc, Callback callback);
    static std::shared_ptr<RaidTimeCrunchDialog> show(int32_t useMoney, int32_t useStamina, std::function<void()> refreshFunc,
                                                      Callback callback);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    static Check check(int32_t useMoney, int32_t useStamina);
    void run();
    void cancel();

    int32_t useMoney() const { return useMoney_; }
    int32_t useStamina() const { return useStamina_; }
    const std::shared_ptr<PictureButton>& runButton() const { return run_; }
    const std::shared_ptr<PictureButton>& cancelButton() const { return cancel_; }
    const std::string& shownPrice() const { return shownPrice_; }
    const std::string& shownStamina() const { return shownStamina_; }

private:
    void shortage(int32_t lessType, const char* messageKey, int32_t shop);
    void answer(int choice);

    int32_t useMoney_;
    int32_t useStamina_;
    std::function<void()> refreshFunc_;
    Callback callback_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<PictureButton> run_;
    std::shared_ptr<PictureButton> cancel_;
    std::string shownPrice_;
    std::string shownStamina_;
    bool answered_ = false;
};

} // namespace tav
