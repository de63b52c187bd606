// Another player's public card, as friend, follower, guild and search lists show it.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

// Remarks within this macro have to use the block form: the backslashes join the lines before
// comments are removed, so a line comment would swallow every field after it.
#define TAV_USERPROFILEDATA_FIELDS(F)                            \
    F(I32, encodedUid)                                           \
    F(Text, playerName)                                          \
    F(Text, comment)                                             \
    F(F64, lastPlayTime)                                         \
    F(I32, leaderRoboId)                                         \
    F(I16, leaderRoboLevel)                                      \
    F(I8, leaderRoboEvolutionGrade)                              \
    F(I16, numClearedMainZones)                                  \
    F(I16, playerRank)                                           \
    F(I8, followState)                                           \
    F(I16, numFollowers)                                         \
    F(I32, rescueNum)                                            \
    F(I32, rescuedNum)                                           \
    F(I32, guildID)                                              \
    F(I32, guildPosition) /* 4 bytes here, 1 byte in UserData */ \
    F(F64, joinedTime)                                           \
    F(Bool, online)

// Carries no plain uid, only encodedUid, and describes the leading robo by id, level and grade
// instead of embedding a RoboData.
struct UserProfileData {
    TAV_RECORD(UserProfileData, 59, TAV_USERPROFILEDATA_FIELDS)

    // How the other player stands to the logged-in one.
    static constexpr int32_t FOLLOWSTATE_NONE = 0;
    static constexpr int32_t FOLLOWSTATE_FOLLOW = 1;
    static constexpr int32_t FOLLOWSTATE_FOLLOWER = 2;
    // Equals FOLLOW | FOLLOWER (1 | 2), so a test for equality with FOLLOWSTATE_FOLLOW misses
    // mutual follows; code asking whether the player follows at all has to accept 1 and 3.
    static constexpr int32_t FOLLOWSTATE_FOLLOW_MUTUAL = 3;
};

} // namespace tav
