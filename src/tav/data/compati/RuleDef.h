// The game-wide rules of the settings file: zones whose clearing opens features, cost and price
// factors, limits, timer periods, the rule flags, battle item limits, the locales on offer.
#pragma once

#include "tav/data/compati/Record.h"
#include "tav/data/compati/ReinforcedRoboDef.h"

namespace tav {

// Each row hands a field kind and a field name to whichever macro is passed as F, so a field is
// added or removed here and nowhere else in the struct. Every row but the last needs its trailing
// backslash. A line comment inside the list would swallow all rows after it, because lines are
// joined before comments are removed; a block comment is fine.
#define TAV_RULEDEF_FIELDS(F)                        \
    F(I16, gachaTicketZoneId)                        \
    F(I16, presentMailEnabledZoneId)                 \
    F(I16, matchBattleEnabledZoneId)                 \
    F(I16, leagerCostRate)                           \
    F(I16, supporterCostRate)                        \
    F(I32, staminaChargeTime)                        \
    F(I8, rankupStaminaCharge)                       \
    F(I8, rankupRewardMetal)                         \
    F(F32, rankPointRateAtClearedCampaign)           \
    F(F32, rankPointRateAtExpectMainQuest)           \
    F(F32, expRateAtCampaignDefeat)                  \
    F(F32, rankPointRateAtClearedEventCampaign)      \
    F(F32, rankPointRateAtExpectEventMainQuest)      \
    F(F32, expRateAtEventCampaignDefeat)             \
    F(F32, combineExpFactorTotalExp)                 \
    F(F32, sellPriceFactorEvolutionGrade)            \
    F(F32, sellPriceFactorLevel)                     \
    F(I16, maxFollowNum)                             \
    F(I16, maxFollowerNum)                           \
    F(I16, maxRecommendFriendListNum)                \
    F(I16, supportRecommendFriendLimit)              \
    F(I16, supportRecommendFriendRankDifference)     \
    F(F32, supportRecommendFriendRate)               \
    F(I32, reloadFollowerTime)                       \
    F(I16, drawCardMax)                              \
    F(I16, retryUseMetal)                            \
    F(I16, retryCombineCardNum)                      \
    F(I16, retryCombineCardLevel)                    \
    F(I8, freeRetryNum)                              \
    F(I8, freeRetryUpdateTimeOffset)                 \
    F(I16, staminaBoostAddRate)                      \
    F(I16, staminaBoostRewardRate)                   \
    F(I32, maxRescueNumForRaidBattle)                \
    F(I16, raidBattleEnabledZoneId)                  \
    F(I32, raidBossAppearNumUpdateTimeOffset)        \
    F(I32, raidRankingDisplayTopRecordNum)           \
    F(I32, raidBossHigherRankThreshold)              \
    F(F32, raidBossOverPowerRate)                    \
    F(I32, challengeCubeUnlockingDeviceUnlimitedNum) \
    F(I32, challengeCubeUnlockingDeviceMaxUsableNum) \
    F(I32, challengeCubeUnlockingDeviceChargePrice)  \
    F(I32, challengeCubeEnabledZoneId)               \
    F(Bool, challengeCubeDestroyEnabled)             \
    F(Bool, takeOverDisableForiOS)                   \
    F(RecList<ReinforcedRoboDef>, reinforcedRobo)    \
    F(Bytes, usableBattleItemNumbers)                \
    F(Bytes, usableRaidBattleItemNumbers)            \
    F(Bytes, ruleFlags)                              \
    F(F64, tagNewGachaLimitEpocDate)                 \
    F(I32, eventBannerUpdateTime)                    \
    F(I8, roundingFollowPastDay)                     \
    F(Bool, showSpecialGachaTicketEnabled)           \
    F(Text, locale)                                  \
    F(Texts, localeCode)                             \
    F(Text, kelvoConfirmURL)                         \
    F(Text, kelvoCancelURL)                          \
    F(Bool, useGooglePlayGameService)                \
    F(I8, maxGuildMemberNum)                         \
    F(I32, guildChatUpdateTime)                      \
    F(I32, guildZoneId)                              \
    F(I32, createGuildUserRank)                      \
    F(I32, maxAddGuildLogNum)                        \
    F(Bool, googleIdInterlock)                       \
    F(I32, maxShowCardNum)                           \
    F(Bool, gameCenterInterlock)                     \
    F(Ints, groundConditionColor)

// Holds plain rule values; the constants give names to positions in its three byte lists, so
// reordering such a list changes what the names select.
struct RuleDef {
    // RecordTypes::byTag returns a single class for a tag, so 32 must stay unique among the
    // records; 12, for example, already belongs to RoboDef.
    TAV_RECORD(RuleDef, 32, TAV_RULEDEF_FIELDS)

    // Indexes into usableBattleItemNumbers and usableRaidBattleItemNumbers.
    static constexpr int32_t USABLE_NUM_METEOR = 0;
    // A position, not an amount: in the list {5, 3, 1} this index selects 3. The same index serves
    // both lists, but each list has its own length and must be checked separately.
    static constexpr int32_t USABLE_NUM_TIMESTOP = 1;
    // Needs a list of at least three bytes.
    static constexpr int32_t USABLE_NUM_REPLACE = 2;

    // Indexes into ruleFlags: byte k is flag k, non-zero meaning on; a flag past the end is off.
    static constexpr int32_t RULEFLAG_AMEND_RANGE_ALL = 0;
    // With ruleFlags {0, 1, 0} this flag is on, flags 0 and 2 are off by value, and flags 3 to 10
    // are off because the list ends before them.
    static constexpr int32_t RULEFLAG_ALWAYS_AVAILABLE_FASTMODE = 1;
    static constexpr int32_t RULEFLAG_PRESENT_FOLLOW_MUTUAL = 2;
    static constexpr int32_t RULEFLAG_AMEND_ABILITY_HIT = 3;
    // The number is a byte position and not a bit mask: flag 4 is the fifth byte, and is not
    // tested with a bitwise and against 4.
    static constexpr int32_t RULEFLAG_MODIFIER_AFFECT_POLES = 4;
    static constexpr int32_t RULEFLAG_SELECT_COUNTRY = 5;
    static constexpr int32_t RULEFLAG_SUPPORTER_EARLY = 6;
    // Readable only when the list holds at least eight bytes; raidBattleEnabledZoneId is a
    // separate field that this byte does not alter.
    static constexpr int32_t RULEFLAG_RAID_BATTLE = 7;
    static constexpr int32_t RULEFLAG_MULTI_LANGUAGE = 8;
    static constexpr int32_t RULEFLAG_CHALLENGE_CUBE = 9;
    // The highest index, so a list must have eleven bytes to switch it on. A new flag takes 11;
    // shorter lists then leave it off.
    static constexpr int32_t RULEFLAG_GUILD = 10;
};

} // namespace tav
