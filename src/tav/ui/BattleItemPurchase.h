// Buying one battle item for coins, as the stage start and the lobbies sell them: an item priced in
// anything but coins is not sold there; too few coins open the shortage dialog and, on its buy
// answer, the coin shop; otherwise the purchase request goes out and its reply's items, the price
// and the "buy" sound follow. `refresh` runs after a purchase and when the coin shop closes; the
// caller guards it.
#pragma once

#include <cstdint>
#include <functional>

namespace tav {

class BattleItemPurchase {
public:
    // Opened by class name with the shortage dialog's and the shop's arguments.
    static constexpr const char* LESS_MONEY_DIALOG = "LessMoneyDialog";
    static constexpr const char* METAL_SHOP_DIALOG = "MetalShopDialog";
    static constexpr int SHOP_MONEY = 2;

    static void buy(int32_t itemId, std::function<void()> refresh);
};

} // namespace tav
