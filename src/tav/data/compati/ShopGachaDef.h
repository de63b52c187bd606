// One gacha: its panel (order, label, colour, texts, pictures), price and ticket, robos per play,
// limits and opening times, decision offer, and the line-up shown to the player.
#pragma once

#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/ProbableItemDef.h"
#include "tav/data/compati/Record.h"

namespace tav {

// The field list is a macro that takes another macro F and applies it to each kind and name in
// turn. Each line but the last must end in a backslash, and a // comment inside the list would
// swallow the entries after it.
#define TAV_SHOPGACHADEF_FIELDS(F)              \
    F(I32, id)                                  \
    F(I32, sortIndex)                           \
    F(I32, labelType)                           \
    F(I32, colorType)                           \
    F(Text, name)                               \
    F(Text, desc)                               \
    F(Text, privilegeDesc)                      \
    F(Ints, pictureIds)                         \
    F(IntLists, spGachaIds)                     \
    F(I32, type)                                \
    F(I32, price)                               \
    F(Rec<ItemParam>, ticket)                   \
    F(I32, num)                                 \
    F(I32, bonusnum)                            \
    F(I32, decisionNum)                         \
    F(I32, playLimit)                           \
    F(Bool, playable)                           \
    F(Bool, useOnlyChargeMetal)                 \
    F(I32, timeLimitFromFirstLogin)             \
    F(Text, startTime)                          \
    F(Text, endTime)                            \
    F(I32, redrawGachaTimeLimit)                \
    F(RecList<ItemParam>, extraitems)           \
    F(Text, decisionEndTime)                    \
    F(I32, timeLimit)                           \
    F(Bool, decisionLabelDisabled)              \
    F(Bool, balloonDisabled)                    \
    F(RecList<ProbableItemDef>, gachaItems)

struct ShopGachaDef {
    // Declares the members that the two methods below read. With num 10 and bonusnum 1,
    // robosPerPlay() gives 11.
    TAV_RECORD(ShopGachaDef, 25, TAV_SHOPGACHADEF_FIELDS)

    static constexpr int32_t LABEL_BEGINNER = 0;
    // These number the values of labelType; they are consecutive choices, not bits to combine.
    static constexpr int32_t LABEL_SINGLE = 1;
    static constexpr int32_t LABEL_ELEVEN = 2;
    static constexpr int32_t LABEL_COMMON = 3;
    static constexpr int32_t LABEL_DISCOUNT = 4;

    // The colours number the values of colorType separately from the labels, so 1 is COLOR_GOLD
    // here and LABEL_SINGLE there.
    static constexpr int32_t COLOR_RED = 0;
    static constexpr int32_t COLOR_GOLD = 1;
    static constexpr int32_t COLOR_SILVER = 2;
    static constexpr int32_t COLOR_BLUE = 3;

    // Zero is a real payment type here, so it cannot stand for an unset one.
    static constexpr int32_t TYPE_GAMEMONEY = 0;
    static constexpr int32_t TYPE_REALMONEY = 1;

    // Robos one play yields.
    int32_t robosPerPlay() const { return num + bonusnum; }
    // Zero and negative values both mean that no limit applies; a playLimit of 1 is the smallest
    // one that counts.
    bool hasPlayLimit() const { return playLimit > 0; }
};

} // namespace tav
