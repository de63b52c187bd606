// One player upgrade: its currency, texts, the level cap by player rank, the effect and price by
// level, and the planet-specific effect tables.
#pragma once

#include "tav/data/compati/LinearDataTableDef.h"
#include "tav/data/compati/Record.h"
#include "tav/data/compati/UpgradeExtraItemDef.h"

namespace tav {

// The macro passed as F is applied to the fields in this order. The level tables are PlainLists
// while extra is a RecList, two distinct field kinds that are not interchangeable.
#define TAV_UPGRADEITEMDEF_FIELDS(F)                \
    F(I32, id)                                      \
    F(I32, type)                                    \
    F(Text, name)                                   \
    F(Text, desc)                                   \
    F(PlainList<LinearDataTableDef>, maxLevel)      \
    F(PlainList<LinearDataTableDef>, value)         \
    F(PlainList<LinearDataTableDef>, expense)       \
    F(RecList<UpgradeExtraItemDef>, extra)          \
    F(Bool, enable)

struct UpgradeItemDef {
    TAV_RECORD(UpgradeItemDef, 37, TAV_UPGRADEITEMDEF_FIELDS)

    static constexpr int32_t TYPE_GAMEMONEY = 0;
    static constexpr int32_t TYPE_REALMONEY = 1;

    // Upgrade ids start at 1, unlike the currency types above, which start at 0.
    static constexpr int32_t UPGRADE_MAX_ENERGY = 1;
    static constexpr int32_t UPGRADE_RECOVER_ENERGY_INTERVAL = 2;
    static constexpr int32_t UPGRADE_DRAW_CARD_INTERVAL = 3;
    static constexpr int32_t UPGRADE_COMBINE_NUM = 4;
    static constexpr int32_t UPGRADE_METEOR_DAMAGE = 5;
    static constexpr int32_t UPGRADE_STOP_TIME = 6;
    static constexpr int32_t UPGRADE_GARAGE_ROID_SUM = 7;
    static constexpr int32_t UPGRADE_FOLLOW_SUM = 8;
    static constexpr int32_t UPGRADE_FOLLOWER_SUM = 9;
    // One more than the highest id, 9, not the number of upgrades: an array of this size can be
    // indexed by id directly, with slot 0 left over. A new id 10 would require raising it.
    static constexpr int32_t UPGRADE_ID_NUM = 10;
};

} // namespace tav
