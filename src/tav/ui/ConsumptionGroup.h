// The row of the player's resources at the top right of a screen: menu button, premium-currency
// button, money, stamina and gacha-ticket counters, laid out leftwards from the canvas's right
// edge by flags. Its counters open the currency shops and the menu.
#pragma once

#include "tav/ui/MetalButton.h"
#include "tav/ui/MoneyPanel.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/StaminaPanel.h"

#include "zokr/ZoGroup.h"

#include <functional>
#include <memory>

namespace tav {

class UiLoads;

class ConsumptionGroup : public zokr::ZoGroup {
public:
    static constexpr int FLAG_METAL = 1;
    static constexpr int FLAG_CASH = 2;
    static constexpr int FLAG_STAMINA = 4;
    static constexpr int FLAG_TICKET = 8;
    static constexpr int FLAG_MENU = 16;
    static constexpr int FLAG_TICKET_FREE = 32;
    static constexpr int FLAG_TICKET_SPECIAL = 64;

    static constexpr int SHOP_STAMINA = 1;
    static constexpr int SHOP_MONEY = 2;
    static constexpr int SHOP_METAL = 3;
    // Opened from the menu button through the screen registry.
    static constexpr const char* MENU_DIALOG = "MenuDialog";
    // Made with a MetalShopArguments.
    static constexpr const char* METAL_SHOP_DIALOG = "MetalShopDialog";

    // Starts the loads the row's pictures need, so that they are cached when setup builds it.
    explicit ConsumptionGroup(int flags);

    bool isLoaded() const override;
    // Builds the row once; the callback runs after refresh whenever a shop opened from the row reports.
    void setup(std::function<void()> callback = {});
    // Re-reads every shown value from the player model.
    void refresh();
    // The canvas x at which the row's leftmost panel begins, once it is built.
    double left() const { return left_; }

    const int flags;
    std::shared_ptr<MetalButton> metalPanel;
    std::shared_ptr<MoneyPanel> cashPanel;
    std::shared_ptr<MoneyPanel> ticketPanel;
    std::shared_ptr<MoneyPanel> freeTicketPanel;
    std::shared_ptr<MoneyPanel> specialTicketPanel;
    std::shared_ptr<StaminaPanel> staminaPanel;
    std::shared_ptr<PictureButton> menuButton;

private:
    std::function<void()> shopCallback();
    void openShop(int kind);

    std::shared_ptr<UiLoads> loads_;
    // Made only so that its picture is cached before the row's own button is built.
    std::shared_ptr<MetalButton> preloadMetal_;
    std::function<void()> callback_;
    bool built_ = false;
    double left_ = 0;
};

} // namespace tav
