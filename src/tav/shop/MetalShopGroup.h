// The scrolling list of the premium-currency shop's packs, one row per pack, each row's bonus
// measured against the first pack's rate.
#pragma once

#include "tav/data/compati/MetalShopItemDef.h"
#include "tav/shop/MetalShopListItem.h"
#include "tav/ui/SwipeableGroup.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tav {

class MetalShopGroup : public SwipeableGroup {
public:
    static constexpr int ROW_X = 43;
    static constexpr int ROW_PITCH = 85;

    MetalShopGroup(double width, double height);

    // Clears the list and builds a row per pack; the price map (store kind only) gives each
    // product's price text.
    void setup(int32_t kind, const std::vector<std::shared_ptr<MetalShopItemDef>>& list,
               const std::optional<std::map<std::string, std::string>>& priceMap, MetalShopListItem::Callback callback);

    // The first pack's value per price, from its store price where the map has one.
    static double baseRate(const std::vector<std::shared_ptr<MetalShopItemDef>>& list,
                           const std::optional<std::map<std::string, std::string>>& priceMap);

    const std::vector<std::shared_ptr<MetalShopListItem>>& rows() const { return rows_; }

private:
    std::vector<std::shared_ptr<MetalShopListItem>> rows_;
};

} // namespace tav
