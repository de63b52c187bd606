// One ranking row: points, the player's plain uid, name, and the player rank and leader robo
// packed into one int.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_RANKINGRECORD_FIELDS(F)                                  \
    F(I32, point)                                                    \
    F(I32, uid)                                                      \
    F(Text, playerName)                                              \
    F(I32, param) /* bits 0-15 the rank, 16-31 the leader robo id */

struct RankingRecord {
    TAV_RECORD(RankingRecord, 67, TAV_RANKINGRECORD_FIELDS)

    // The client's own row: rank in the low 16 bits, the leader robo's definition id (0 for none)
    // in the high 16.
    static int32_t packParam(int32_t rank, int32_t leaderRoboId)
    {
        return static_cast<int32_t>(static_cast<uint32_t>(rank) | static_cast<uint32_t>(leaderRoboId) << 16);
    }
    static int32_t leaderRoboIdOf(int32_t param) { return param >> 16; }
    static int32_t rankOf(int32_t param) { return param & 65535; }
};

} // namespace tav
