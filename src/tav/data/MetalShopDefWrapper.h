// The view of one currency-shop page of the settings, its packs split by regional list.
#pragma once

#include "tav/data/compati/MetalShopDef.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tav {

class MetalShopDefWrapper {
public:
    using Items = std::vector<std::shared_ptr<MetalShopItemDef>>;

    explicit MetalShopDefWrapper(int32_t id);
    static std::shared_ptr<MetalShopDefWrapper> getMetalShopData(int32_t id);

    int32_t getType() const;
    // The packs of a regional list (0, 1 or 2) in the page's order; empty for another code.
    const Items& getItems(int32_t countryCode = 0) const;
    std::string getName() const;
    std::shared_ptr<MetalShopItemDef> getItem(int32_t index) const;
    size_t length() const;

private:
    std::shared_ptr<MetalShopDef> def_;
    std::array<Items, 3> byCountry_;
};

} // namespace tav
