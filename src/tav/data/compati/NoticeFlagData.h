// The one-time notices of the player: one byte per notice, screen type << 4 | state. It also
// arrives alone as an extra response, which replaces the player's flags whole.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

#define TAV_NOTICEFLAGDATA_FIELDS(F) \
    F(Bytes, noticeFlags)

struct NoticeFlagData {
    TAV_RECORD(NoticeFlagData, 55, TAV_NOTICEFLAGDATA_FIELDS)

    static constexpr int32_t NOTICEFLAGS_LENGTH = 16;

    // The state, in the low 4 bits.
    static constexpr int32_t FLAG_NOTSET = 0;
    static constexpr int32_t FLAG_SET = 1;
    static constexpr int32_t FLAG_DONE = 2;

    // The screen that is to show the notice, in the high 4 bits.
    static constexpr int32_t TYPE_NONE = 0;
    static constexpr int32_t TYPE_GARAGE = 1;
    static constexpr int32_t TYPE_GACHA = 2;
    static constexpr int32_t TYPE_UPGRADE = 3;
    static constexpr int32_t TYPE_GHOSTBATTLE = 4;
    static constexpr int32_t TYPE_WORLD = 5;
    static constexpr int32_t TYPE_RAID = 6;
    static constexpr int32_t TYPE_CUBE = 7;

    // Notice indices.
    static constexpr int32_t NOTICE_FIRST_ROBO_GET = 0;
    static constexpr int32_t NOTICE_GACHATICKET_GET = 1;
    static constexpr int32_t NOTICE_LEADER_TIPS = 2;
    static constexpr int32_t NOTICE_UPGRADE_ENABLED = 3;
    static constexpr int32_t NOTICE_DECK_EXPANSION = 4;
    static constexpr int32_t NOTICE_UPGRADE_COMBINE_PLUS = 5;
    static constexpr int32_t NOTICE_FRIEND_SEARCH = 6;
    static constexpr int32_t NOTICE_EVENT_PLANET = 7;
    static constexpr int32_t NOTICE_RAID_APPEAR = 8;
    static constexpr int32_t NOTICE_RAID_BATTLE_ITEM = 9;
    static constexpr int32_t NOTICE_RAID_TIME_LIMIT = 10;
    static constexpr int32_t NOTICE_RAID_REWARD = 11;
    static constexpr int32_t NOTICE_CUBE_ENABLED = 12;
    static constexpr int32_t NOTICE_MOVE_TO_UNIVERSE = 15;

    static int32_t screenTypeOf(uint8_t flag) { return flag >> 4; }
    static int32_t stateOf(uint8_t flag) { return flag & 15; }
    static uint8_t flagOf(int32_t screenType, int32_t state) { return uint8_t(screenType << 4 | (state & 15)); }
};

} // namespace tav
