// The logged-in player as the server sees it: identity, currencies, robos and decks, zone
// progress, league, items, boosts, notices, cubes, friends' limits and guild. The client only
// reads it; its `write` differs from the format (tags before the inline maps, bare record bodies).
#pragma once

#include "tav/data/compati/ChallengeCubeData.h"
#include "tav/data/compati/ChallengeCubeUnlockingDeviceData.h"
#include "tav/data/compati/DeckData.h"
#include "tav/data/compati/NoticeFlagData.h"
#include "tav/data/compati/Record.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/StaminaData.h"

namespace tav {

// The macro passed as F is applied to the fields in this order, and the kind sets each width:
// playerRank as I16 ends at 32767, leagueId as I8 at 127. A RecList such as decks is reached
// through a pointer and holds shared pointers, as TalkDef::hasShutters shows for its sentences, so
// both the list and an entry can be null and need a test before use.
#define TAV_USERDATA_FIELDS(F)                                                 \
    F(I32, uid)                                                                \
    F(I32, encodedUid)                                                         \
    F(Text, playerName)                                                        \
    F(I16, playerRank)                                                         \
    F(I32, rankPoint)                                                          \
    F(I32, money)                                                              \
    F(I32, chargeMetal)                                                        \
    F(I32, freeMetal)                                                          \
    F(Ints, gachaTicket)                                                       \
    F(Rec<StaminaData>, stamina)                                               \
    F(I32, roboMaxNum)                                                         \
    F(I32, maxRobos)                                                           \
    F(IntTable<RoboData>, roboMap)                                             \
    F(Bytes, mainZoneClearFlags)                                               \
    F(Bytes, eventZoneClearFlags)                                              \
    F(Bytes, extraZoneClearFlags)                                              \
    F(Shorts, upgradeCounts)                                                   \
    F(RecList<DeckData>, decks)                                                \
    F(I32, currentDeckIndex)                                                   \
    F(I32, currentMatchDeckIndex)                                              \
    F(I32, currentRaidDeckIndex)                                               \
    F(F64, nextDailyPresentTime)                                               \
    F(I32, timeZoneOffset)                                                     \
    F(I8, leagueId)                                                            \
    F(I32, leaguePoint)                                                        \
    F(I32, maxLeaguePoint)                                                     \
    F(I16, leagueSeriesVictories)                                              \
    F(I16, maxLeagueSeriesVictories)                                           \
    F(Bytes, materialItems)                                                    \
    F(Bytes, battleItems)                                                      \
    F(Ints, boostRestTimes)                                                    \
    F(Rec<NoticeFlagData>, noticeFlagData)                                     \
    F(Ints, acquiredRobo)                                                      \
    F(I32, acquiredRoboNum)                                                    \
    F(Shorts, gachaPlayCounts)                                                 \
    F(F64, redrawGachaStartTime)                                               \
    F(Text, profileComment)                                                    \
    F(I32, pushFlags)                                                          \
    F(I32, maxChallengeCubes)                                                  \
    F(IntTable<ChallengeCubeData>, challengeCubeMap)                           \
    F(RecList<ChallengeCubeUnlockingDeviceData>, challengeCubeUnlockingDevice) \
    F(Text, locale)                                                            \
    F(I32, maxFollowNum)                                                       \
    F(I32, maxFollowerNum)                                                     \
    F(I32, guildID)                                                            \
    F(I8, guildPosition)                                                       \
    F(I32, guildChatLogIndex)

// Holds both uid and encodedUid, whereas UserProfileData has only encodedUid, so the encoded form
// is the one to match a player against a profile card.
struct UserData {
    TAV_RECORD(UserData, 54, TAV_USERDATA_FIELDS)

    static constexpr int32_t MONEY_MAX = 999999999;
    // Two amounts at this cap add up to 1999999998, which still fits in int32_t (at most
    // 2147483647); a third would overflow. That matters when chargeMetal and freeMetal are summed.
    static constexpr int32_t METAL_MAX = 999999999;
    static constexpr int32_t TICKET_MAX = 999999999;
    static constexpr int32_t BOOST_MAX = 259200000;
    static constexpr int32_t BOOST_VALUE = 100;
    // A fixed constant, separate from the roboMaxNum and maxRobos fields, which arrive with each
    // player's record. The struct itself applies none of these limits to its fields.
    static constexpr int32_t ROBO_MAX_NUM = 256;
    // A count, so valid indexes run from 0 to 3; the three names below cover 0 to 2 only.
    static constexpr int32_t DECK_MAX = 4;
    // Normal, match and raid each have a current-index field of their own above, so changing one
    // selection leaves the other two alone.
    static constexpr int32_t DECK_INDEX_NORMAL = 0;
    static constexpr int32_t DECK_INDEX_MATCH = 1;
    static constexpr int32_t DECK_INDEX_RAID = 2;
    // This cap and the next fit in one byte, the unit of materialItems and battleItems; a cap
    // above 255 would not.
    static constexpr int32_t MATERIAL_MAX = 99;
    static constexpr int32_t BATTLEITEM_MAX = 15;
    static constexpr int32_t PRESENTBOX_MAX_NUM = 200;
    // Seven days: 7 * 24 * 3600 * 1000. An int32_t can hold a little under 25 days of
    // milliseconds, so a much longer period needs a wider type.
    static constexpr int32_t MAX_KEEP_PRESENT_MILLIS = 604800000;
    // Bounds nothing by itself: challengeCubeUnlockingDevice is a list whose length comes with the
    // data.
    static constexpr int32_t CHALLENGE_CUBE_UNLOCKING_MAX_NUM = 4;
    // Selectors of the extra response "userdata_diff:".
    static constexpr int32_t USERDATA_MAXROBOS_DIFF = 0;
    // Follow and follower limits are separate, as are the fields maxFollowNum and maxFollowerNum;
    // mixing up selectors 1 and 2 would pick the wrong one.
    static constexpr int32_t USERDATA_MAXFOLLOW_DIFF = 1;
    static constexpr int32_t USERDATA_MAXFOLLOWER_DIFF = 2;
};

} // namespace tav
