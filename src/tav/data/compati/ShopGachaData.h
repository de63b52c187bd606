// A gacha the player can play now: its definition as offered, its count-downs (start and end
// in seconds, the others in milliseconds) and its guaranteed-draw counter.
#pragma once

#include "tav/data/compati/Record.h"
#include "tav/data/compati/ShopGachaDef.h"

namespace tav {

#define TAV_SHOPGACHADATA_FIELDS(F)   \
    F(Rec<ShopGachaDef>, def)         \
    F(I32, restTimeFromFirstLogin)    \
    F(I32, restStartTime)             \
    F(I32, restEndTime)               \
    F(I32, restRedrawGachaTime)       \
    F(I32, restTime)                  \
    F(I32, remainingDecisionCount)    \
    F(Bool, decisionFlag)             \
    F(Bool, enableDecisionGacha)      \
    F(Bool, enableDecisionLuckyGacha)

struct ShopGachaData {
    TAV_RECORD(ShopGachaData, 69, TAV_SHOPGACHADATA_FIELDS)
};

} // namespace tav
