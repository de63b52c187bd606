// One battle mode of a zone (normal, hard, time attack, event, extra): its enemies in waves, the
// escaping enemies, rewards, talks, clock and clear ranks, stamina costs and ground condition.
#pragma once

#include "tav/data/compati/CampaignClearRankParam.h"
#include "tav/data/compati/CampaignEscapeEnemyParam.h"
#include "tav/data/compati/CampaignWaveParam.h"
#include "tav/data/compati/ClearedNumRewardDef.h"
#include "tav/data/compati/Record.h"
#include "tav/data/compati/TalkDef.h"

#include <functional>

namespace tav {

#define TAV_CAMPAIGNDEF_FIELDS(F)                           \
    F(Text, name)                                           \
    F(Bool, disable)                                        \
    F(Bool, combineDisabled)                                \
    F(I8, initialSpRate)                                    \
    F(Bool, randomWaveEnabled)                              \
    F(I32, guide)                                           \
    F(I32, tutorial)                                        \
    F(I32, notice)                                          \
    F(F32, initialEnergyRate)                               \
    F(I32, enemyAtkLvBase)                                  \
    F(I32, enemyHpLvBase)                                   \
    F(I32, exp)                                             \
    F(I32, rankPoint)                                       \
    F(RecList<CampaignWaveParam>, waves)                    \
    F(RecList<CampaignEscapeEnemyParam>, escape)            \
    F(I32, rewardId)                                        \
    F(RecList<ClearedNumRewardDef>, specialRewards)         \
    F(I32, rewardMoney)                                     \
    F(I32, enemyCutinRoboId)                                \
    F(Rec<TalkDef>, introTalk)                              \
    F(Rec<TalkDef>, outroTalk)                              \
    F(I32, afterTalkId)                                     \
    F(I32, type)                                            \
    F(I32, timelimit)                                       \
    F(I16, rewardBonus)                                     \
    F(IntLists, requestedCampaign)                          \
    F(I8, staminaConsumption)                               \
    F(I8, musicIndex)                                       \
    F(Bool, countTime)                                      \
    F(RecList<CampaignClearRankParam>, ranks)               \
    F(I8, staminaConsumptionForRoboDropBoost)               \
    F(I16, addRoboRateForRoboDropBoost)                     \
    F(Bool, disableRoboDropBoost)                           \
    F(I32, groundConditionId)

struct CampaignDef {
    TAV_RECORD(CampaignDef, 19, TAV_CAMPAIGNDEF_FIELDS)

    static constexpr int32_t TYPE_NORMAL = 0;
    static constexpr int32_t TYPE_HARD = 1;
    static constexpr int32_t TYPE_TIMEATTACK = 2;
    static constexpr int32_t TYPE_EVENT = 3;
    static constexpr int32_t TYPE_EXTRA = 4;

    // The battle's clock: counting up from 0 when `countTime` is set (whatever the type), counting
    // down from the time limit in a time attack with a limit, else none.
    enum class Clock { None, CountUp, CountDown };
    Clock clock() const;

    // The clear rank in reach at a clear time in seconds: of the ranks whose limit the time does
    // not exceed, the one with the smallest limit; else the rank without a limit; null without ranks.
    std::shared_ptr<CampaignClearRankParam> rankInReach(double seconds) const;

    // The robo drop rate in percent that the robo-drop boost adds: the campaign's own when above
    // 0, else the rules' `staminaBoostRewardRate`; none without the boost or where the campaign
    // does not offer it.
    int32_t additionalRoboDropRate(bool boost, int32_t ruleRate) const;

    // Whether the campaign can be chosen: no groups, or every campaign index of at least one group
    // cleared (an empty group counts as met, an empty list of groups never does).
    bool requestsMet(const std::function<bool(int32_t campaignIndex)>& isCleared) const;

    // The battle music number: `musicIndex`, or the zone id mod 6 when it is below 0.
    int32_t musicNumber(int32_t zoneId) const;
    // An enemy's levels: its own plus the campaign's base, a negative sum counting as 0.
    int32_t enemyAtkLevel(const CampaignEnemyParam& enemy) const;
    int32_t enemyHpLevel(const CampaignEnemyParam& enemy) const;
    bool hasWaves() const { return waves && !waves->empty(); }
};

} // namespace tav
