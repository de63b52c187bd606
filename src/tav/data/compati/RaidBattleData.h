// One raid event of the raid ranking screen: its id, name, banner and colour shift, and its
// rankings as [ranking id, prize table id] lists.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_RAIDBATTLEDATA_FIELDS(F) \
    F(I32, id)                       \
    F(Text, name)                    \
    F(I32, bannerId)                 \
    F(Ints, enemyHSB)                \
    F(IntLists, rankingParam)

struct RaidBattleData {
    TAV_RECORD(RaidBattleData, 89, TAV_RAIDBATTLEDATA_FIELDS)
};

} // namespace tav
