// The question before a pack of the premium-currency shop is bought: the pack, its price, for
// stamina and coins the premium currency held, run or cancel.
#pragma once

#include "tav/data/compati/MetalShopItemDef.h"
#include "tav/shop/ShopDialog.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tav {

class MetalShopConfirmDialog : public ShopDialog {
public:
    static constexpr int WINDOW_WIDTH = 510;
    static constexpr int WINDOW_HEIGHT = 440;
    static constexpr int PRICE_BOX_WIDTH = 174;
    static constexpr int PUBLISHER_PRICE_BOX_WIDTH = 274;

    MetalShopConfirmDialog(int32_t kind, std::shared_ptr<MetalShopItemDef> item, double price, Callback callback);
    static std::shared_ptr<MetalShopConfirmDialog> show(int32_t kind, std::shared_ptr<MetalShopItemDef> item, double price,
                                                        Callback callback);

    // The texts as drawn: the amount, the question, the held premium currency (empty for the
    // store kind), the currency mark (empty but for the store kind) and the price.
    const std::string& shownAmount() const { return shownAmount_; }
    const std::string& shownQuestion() const { return shownQuestion_; }
    const std::string& shownHeld() const { return shownHeld_; }
    const std::string& shownMark() const { return shownMark_; }
    const std::string& shownPrice() const { return shownPrice_; }
    int priceBoxWidth() const;

protected:
    void drawWindow(plat::Bitmap& window) override;

private:
    void drawPrice(plat::Bitmap& window, int top);

    int32_t kind_;
    std::shared_ptr<MetalShopItemDef> item_;
    double price_;
    std::string shownAmount_;
    std::string shownQuestion_;
    std::string shownHeld_;
    std::string shownMark_;
    std::string shownPrice_;
};

} // namespace tav
