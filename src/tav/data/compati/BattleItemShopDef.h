// The price of one battle item in the battle item shop.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_BATTLEITEMSHOPDEF_FIELDS(F) \
    F(I32, id)                          \
    F(I32, type)                        \
    F(I32, price)

struct BattleItemShopDef {
    TAV_RECORD(BattleItemShopDef, 44, TAV_BATTLEITEMSHOPDEF_FIELDS)

    static constexpr int32_t ID_MISSILE = 1;
    static constexpr int32_t ID_CHANGE = 2;
    static constexpr int32_t ID_TIMESTOP = 3;

    static constexpr int32_t TYPE_GAMEMONEY = 0;
    static constexpr int32_t TYPE_REALMONEY = 1;
};

} // namespace tav
