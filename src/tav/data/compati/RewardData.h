// The result of a stage or raid battle: experience, money, rank points, the supporter offered
// for following, the reward items with their applied values and reasons, and the raid boss that
// appeared.
#pragma once

#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/Record.h"
#include "tav/data/compati/UserProfileData.h"

namespace tav {

#define TAV_REWARDDATA_FIELDS(F)                                          \
    F(I32, exp)                                                           \
    F(I32, money)                                                         \
    F(I32, rankPoint)                                                     \
    F(I32, rankupRewardMetal)                                             \
    F(Rec<UserProfileData>, supportedRecommendUserProfile)                \
    F(Bool, isMaxFollowNum)                                               \
    F(RecList<ItemParam>, items)                                          \
    F(AnyList, param) /* applied values: their kind follows the item's */ \
    F(Bytes, rewardTypes)                                                 \
    F(Ints, isExcessFlags)                                                \
    F(I32, rewardBoostValue)                                              \
    F(I32, clearRankId)                                                   \
    F(I8, normalItemCount)                                                \
    F(I32, raidBossId)                                                    \
    F(I32, raidBossLevel)                                                 \
    F(Bool, isDefeatRaidBoss)                                             \
    F(I32, dummyRodoId)                                                   \
    F(Bool, isGuildRaidBattle)

struct RewardData {
    TAV_RECORD(RewardData, 60, TAV_REWARDDATA_FIELDS)

    // Reasons of rewardTypes.
    static constexpr int32_t REWARD_TYPE_RANDOM = 0;
    static constexpr int32_t REWARD_TYPE_DEFEAT = 1;
    static constexpr int32_t REWARD_TYPE_ESCAPE = 2;
};

} // namespace tav
