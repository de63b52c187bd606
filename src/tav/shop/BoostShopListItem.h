// One offer of the boost-ticket shop: the ticket, its name, the boost time it adds and a buy
// button with its price in premium currency.
#pragma once

#include "tav/data/compati/BoostShopItemDef.h"

#include "zokr/ZoGroup.h"

#include <functional>
#include <memory>
#include <string>

namespace plat {
class Bitmap;
}

namespace tav {

class MoneyButton;
class UiLoads;

class BoostShopListItem : public zokr::ZoGroup {
public:
    static constexpr int WIDTH = 486;
    static constexpr int HEIGHT = 80;
    static constexpr int BUTTON_WIDTH = 164;
    static constexpr int BUTTON_HEIGHT = 57;
    static constexpr int TICKET_BACK = 60;
    using Callback = std::function<void(const std::shared_ptr<BoostShopItemDef>& offer)>;

    // The offer as a row draws it (frame, ticket, name, time) on a canvas of w x h, the texts
    // ending at textRight.
    static plat::Bitmap drawOffer(const BoostShopItemDef& offer, const std::shared_ptr<const plat::Bitmap>& ticket, int w, int h,
                                  int textRight);
    static std::string nameOf(const BoostShopItemDef& offer);
    static std::string timeOf(const BoostShopItemDef& offer);

    BoostShopListItem(double width, double height, std::shared_ptr<BoostShopItemDef> offer, Callback callback);

    bool isLoaded() const override;
    void setup();
    void dispose() override;

    const std::shared_ptr<BoostShopItemDef>& def() const { return def_; }
    const std::shared_ptr<MoneyButton>& buyButton() const { return button_; }

private:
    std::shared_ptr<BoostShopItemDef> def_;
    Callback callback_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<MoneyButton> button_;
};

} // namespace tav
