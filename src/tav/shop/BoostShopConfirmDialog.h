// The question before a boost ticket is bought: the offer as the list shows it, its price and the
// premium currency held, run or cancel.
#pragma once

#include "tav/data/compati/BoostShopItemDef.h"
#include "tav/shop/ShopDialog.h"

#include <memory>
#include <string>

namespace tav {

class BoostShopConfirmDialog : public ShopDialog {
public:
    static constexpr int WINDOW_WIDTH = 510;
    static constexpr int WINDOW_HEIGHT = 440;
    static constexpr int OFFER_WIDTH = 312;
    static constexpr int OFFER_HEIGHT = 80;

    BoostShopConfirmDialog(std::shared_ptr<BoostShopItemDef> offer, Callback callback);
    static std::shared_ptr<BoostShopConfirmDialog> show(std::shared_ptr<BoostShopItemDef> offer, Callback callback);

    const std::string& shownPrice() const { return shownPrice_; }
    const std::string& shownHeld() const { return shownHeld_; }

protected:
    void drawWindow(plat::Bitmap& window) override;

private:
    std::shared_ptr<BoostShopItemDef> def_;
    std::string shownPrice_;
    std::string shownHeld_;
};

} // namespace tav
