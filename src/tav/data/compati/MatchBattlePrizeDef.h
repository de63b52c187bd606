// A prize of a match league, found by the prize id that its place band names.
#pragma once

#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_MATCHBATTLEPRIZEDEF_FIELDS(F) \
    F(I32, id)                            \
    F(Rec<ItemParam>, item)

struct MatchBattlePrizeDef {
    TAV_RECORD(MatchBattlePrizeDef, 45, TAV_MATCHBATTLEPRIZEDEF_FIELDS)
};

} // namespace tav
