// An entry of the goods table of the settings; decoded and kept, read by nothing.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_SHOPGOODSDEF_FIELDS(F) \
    F(I32, id)                     \
    F(Text, name)                  \
    F(Text, caption)               \
    F(I8, icon)                    \
    F(I8, payment)                 \
    F(I32, price)                  \
    F(Text, priceLabel)            \
    F(Text, purchaseCode)          \
    F(I8, sales)                   \
    F(I32, quantity)               \
    F(Ints, param1)                \
    F(Ints, param2)

struct ShopGoodsDef {
    TAV_RECORD(ShopGoodsDef, 22, TAV_SHOPGOODSDEF_FIELDS)
};

} // namespace tav
