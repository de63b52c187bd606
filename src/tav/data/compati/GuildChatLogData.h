// One line of a guild's chat board: a member's message or a notice the server composed.
#pragma once

#include "tav/data/compati/Record.h"

namespace tav {

// `date` is the list's only F64; it holds whole numbers exactly up to 2 to the power 53, far
// beyond an I32.
#define TAV_GUILDCHATLOGDATA_FIELDS(F) \
    F(I32, encodingUid)                \
    F(Text, playerName)                \
    F(Text, message)                   \
    F(F64, date)                       \
    F(I32, type)

struct GuildChatLogData {
    TAV_RECORD(GuildChatLogData, 91, TAV_GUILDCHATLOGDATA_FIELDS)

    static constexpr int32_t GUILD_MESSAGE_TYPE_NORMAL = 0;
    // The values from here to 8 are the SYSTEM kinds and follow on from 0 without a gap; 3 is
    // taken by GUILD_MESSAGE_TYPE_SYSTEM_, so the next free value is 9.
    static constexpr int32_t GUILD_MESSAGE_TYPE_SYSTEM_JOIN = 1;
    static constexpr int32_t GUILD_MESSAGE_TYPE_SYSTEM_LEAVE = 2;
    static constexpr int32_t GUILD_MESSAGE_TYPE_SYSTEM_ = 3;
    static constexpr int32_t GUILD_MESSAGE_TYPE_SYSTEM_KICK = 4;
    static constexpr int32_t GUILD_MESSAGE_TYPE_SYSTEM_CHLEADER = 5;
    static constexpr int32_t GUILD_MESSAGE_TYPE_SYSTEM_LOGIN = 6;
    static constexpr int32_t GUILD_MESSAGE_TYPE_SYSTEM_LOGOUT = 7;
    static constexpr int32_t GUILD_MESSAGE_TYPE_SYSTEM_UPDATE_GUILDINFO = 8;
};

} // namespace tav
