// One page of the currency shop: stamina or coins for premium currency, or premium currency for money.
#pragma once

#include "tav/data/compati/MetalShopItemDef.h"
#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_METALSHOPDEF_FIELDS(F)          \
    F(I32, id)                              \
    F(Text, name)                           \
    F(RecList<MetalShopItemDef>, items)

struct MetalShopDef {
    TAV_RECORD(MetalShopDef, 38, TAV_METALSHOPDEF_FIELDS)

    static constexpr int32_t TYPE_STAMINA = 1;
    static constexpr int32_t TYPE_MONEY = 2;
    static constexpr int32_t TYPE_METAL = 3;
};

} // namespace tav
