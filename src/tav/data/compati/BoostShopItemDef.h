// One offer of the boost shop: the boost ticket it sells and its price in premium currency.
#pragma once

#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_BOOSTSHOPITEMDEF_FIELDS(F) \
    F(I32, id)                         \
    F(Rec<ItemParam>, item)            \
    F(I32, price)

struct BoostShopItemDef {
    TAV_RECORD(BoostShopItemDef, 48, TAV_BOOSTSHOPITEMDEF_FIELDS)
};

} // namespace tav
