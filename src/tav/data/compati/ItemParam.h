// The one way the game names something the player gets or pays: a reward, a present, a prize, a
// shop offer, a ticket cost. For money, stamina, premium currency and rank points the amount
// stands in `id`; for battle items, gacha tickets and boost tickets `id` says which and `num` how many.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_ITEMPARAM_FIELDS(F) \
    F(I32, kind)                \
    F(I32, id)                  \
    F(I32, num)                 \
    F(I8, bgtype)

struct ItemParam {
    TAV_RECORD(ItemParam, 28, TAV_ITEMPARAM_FIELDS)

    static constexpr int32_t KIND_ROBO = 0;
    static constexpr int32_t KIND_MONEY = 1;
    static constexpr int32_t KIND_BATTLE = 2;
    static constexpr int32_t KIND_STAMINA = 3;
    static constexpr int32_t KIND_MATERIAL = 4;
    static constexpr int32_t KIND_FREE_METAL = 5;
    static constexpr int32_t KIND_CHARGE_METAL = 6;
    static constexpr int32_t KIND_GACHA_TICKET = 7;
    static constexpr int32_t KIND_RANKPOINT = 8;
    static constexpr int32_t KIND_BOOST_TICKET = 9;
    static constexpr int32_t KIND_CHALLENGE_CUBE = 10;
    static constexpr int32_t KIND_NUM = 11;

    static constexpr int32_t BATTLE_METEO = 1;
    static constexpr int32_t BATTLE_REPLACE = 2;
    static constexpr int32_t BATTLE_TIMESTOP = 3;
    static constexpr int32_t BATTLE_ITEM_NUM = 4;

    static constexpr int32_t GACHA_TICKET_ID_RARE = 0;
    static constexpr int32_t GACHA_TICKET_ID_FREE = 1;
    static constexpr int32_t GACHA_TICKET_ID_SPECIAL = 2;
    static constexpr int32_t GACHA_TICKET_NUM = 3;

    static constexpr int32_t BOOST_ID_REWARD = 0;
    static constexpr int32_t BOOST_ID_NUM = 1;
    static constexpr int32_t MATERIAL_ITEM_NUM = 128;
};

} // namespace tav
