// The scrolling list of the boost-ticket shop's offers, one row each, in offer-id order.
#pragma once

#include "tav/data/compati/BoostShopItemDef.h"
#include "tav/shop/BoostShopListItem.h"
#include "tav/ui/SwipeableGroup.h"

#include <memory>
#include <vector>

namespace tav {

class BoostShopGroup : public SwipeableGroup {
public:
    static constexpr int ROW_X = 33;
    static constexpr int ROW_PITCH = 85;

    BoostShopGroup(double width, double height, std::vector<std::shared_ptr<BoostShopItemDef>> offers,
                   BoostShopListItem::Callback callback, int rowWidth);

    bool isLoaded() const override;
    void setup();

    const std::vector<std::shared_ptr<BoostShopListItem>>& rows() const { return rows_; }

private:
    std::vector<std::shared_ptr<BoostShopListItem>> rows_;
};

} // namespace tav
