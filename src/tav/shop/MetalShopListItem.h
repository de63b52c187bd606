// One pack of the premium-currency shop: the amount, its bonus against the first pack, the icon of
// its kind and a price button that hands the pack and the price it shows to the shop.
#pragma once

#include "tav/data/compati/MetalShopItemDef.h"

#include "zokr/ZoGroup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zokr {
class ZoSprite;
}

namespace tav {

class MoneyButton;

class MetalShopListItem : public zokr::ZoGroup {
public:
    static constexpr int WIDTH = 466;
    static constexpr int HEIGHT = 80;
    static constexpr int BUTTON_WIDTH = 164;
    static constexpr int BUTTON_HEIGHT = 57;
    static constexpr int ICON_BACK = 60;
    using Callback = std::function<void(int32_t kind, int32_t row, const std::shared_ptr<MetalShopItemDef>& item, double price)>;

    // The built-in icon of a kind: battery (1), coin (2), premium stone (3).
    static std::string iconOf(int32_t kind, bool large = false);

    MetalShopListItem(double width, double height, int32_t kind, int32_t row, double baseRate,
                      std::shared_ptr<MetalShopItemDef> item, std::optional<std::string> priceText, Callback callback);

    // Draws the row and adds its price button.
    void setup();

    int32_t kind() const { return kind_; }
    int32_t row() const { return row_; }
    double price() const { return price_; }
    int bonus() const { return bonus_; }
    const std::string& amountText() const { return amountText_; }
    // Empty without a bonus line.
    const std::string& bonusText() const { return bonusText_; }
    const std::shared_ptr<MetalShopItemDef>& item() const { return item_; }
    const std::shared_ptr<MoneyButton>& priceButton() const { return button_; }

private:

    int32_t kind_;
    int32_t row_;
    std::shared_ptr<MetalShopItemDef> item_;
    double price_;
    int bonus_ = 0;
    Callback callback_;
    std::string amountText_;
    std::string bonusText_;
    std::shared_ptr<zokr::ZoSprite> canvas_;
    std::shared_ptr<MoneyButton> button_;
};

} // namespace tav
