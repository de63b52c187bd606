// A guild with its members and flag. The client sends one to create or re-make a guild, with
// no member list; one from the server carries the members, each role in its guildPosition.
#pragma once

#include "tav/data/compati/GuildFlagData.h"
#include "tav/data/compati/Record.h"
#include "tav/data/compati/UserProfileData.h"

namespace tav {

#define TAV_GUILDDATA_FIELDS(F)              \
    F(I32, gid)                              \
    F(Text, guildName)                       \
    F(Text, comment)                         \
    F(I32, guildRank)                        \
    F(Bool, activate)                        \
    F(F64, createdTime)                      \
    F(RecList<UserProfileData>, guildMember) \
    F(Bool, useKeyWord)                      \
    F(Rec<GuildFlagData>, guildFlagData)     \
    F(Bool, uploadToGuildBoard)              \
    F(Text, keyWord)

struct GuildData {
    TAV_RECORD(GuildData, 90, TAV_GUILDDATA_FIELDS)

    // Member roles.
    static constexpr int32_t TYPE_GUILD_MEMBER_LEADER = 0;
    static constexpr int32_t TYPE_GUILD_MEMBER_SUBLEADER = 1;
    static constexpr int32_t TYPE_GUILD_MEMBER_NORMAL = 2;
    // The flag's layers, bottom to top.
    static constexpr int32_t GUILD_ICON_BASE = 0;
    static constexpr int32_t GUILD_ICON_DECO = 1;
    static constexpr int32_t GUILD_ICON_MAIN = 2;
};

} // namespace tav
