// One entry of a raid's defeat prize list: the items given for defeating the boss at a level.
#pragma once

#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_RAIDDEFEATREWARDDEF_FIELDS(F) \
    F(I32, level)                         \
    F(RecList<ItemParam>, items)

struct RaidDefeatRewardDef {
    TAV_RECORD(RaidDefeatRewardDef, 80, TAV_RAIDDEFEATREWARDDEF_FIELDS)
};

} // namespace tav
