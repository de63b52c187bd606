// A reward of a match league for reaching a win streak (or a number of league points).
#pragma once

#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_LEAGUEWINSREWARDDEF_FIELDS(F) \
    F(Rec<ItemParam>, item)               \
    F(I32, wins)

struct LeagueWinsRewardDef {
    TAV_RECORD(LeagueWinsRewardDef, 47, TAV_LEAGUEWINSREWARDDEF_FIELDS)
};

} // namespace tav
