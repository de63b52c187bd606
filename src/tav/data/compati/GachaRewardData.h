// The result of a gacha play: the price and tickets paid, the drawn and extra items with their
// applied values, and the redraw and lucky-chance state.
#pragma once

#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_GACHAREWARDDATA_FIELDS(F) \
    F(I32, type)                      \
    F(I32, expense)                   \
    F(Rec<ItemParam>, expense_ticket) \
    F(RecList<ItemParam>, items)      \
    F(AnyList, param)                 \
    F(I32, bonusFlags)                \
    F(RecList<ItemParam>, extraItems) \
    F(AnyList, extraParam)            \
    F(Bool, existsSendMailItem)       \
    F(Bool, redraw)                   \
    F(I32, decisionGachaNumber)       \
    F(Bool, decisionFlag)             \
    F(Bool, sendExternalPresentCode)

struct GachaRewardData {
    TAV_RECORD(GachaRewardData, 61, TAV_GACHAREWARDDATA_FIELDS)
};

} // namespace tav
