// One pack of a currency shop page: what it gives, its price, its store product and its regional list.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_METALSHOPITEMDEF_FIELDS(F) \
    F(I32, value)                      \
    F(I32, price)                      \
    F(Text, product_id)                \
    F(I32, country_code)

struct MetalShopItemDef {
    TAV_RECORD(MetalShopItemDef, 39, TAV_METALSHOPITEMDEF_FIELDS)

    // Only the packs of regional list 0 are offered.
    bool isOffered() const { return country_code == 0; }
};

} // namespace tav
