// The player's own guild as the server last sent it (none while in no guild), the membership
// questions asked of it, the default flag and the flag being designed in the flag editor.
#pragma once

#include "tav/data/compati/GuildData.h"
#include "tav/data/compati/GuildFlagData.h"
#include "tav/data/compati/UserProfileData.h"

#include "platform/process/ProcessReset.h"

#include <cstdint>
#include <memory>

namespace tav {

class GuildDataWrapper {
public:
    static const std::shared_ptr<GuildData>& data();
    // None: the player is in no guild.
    static void init(std::shared_ptr<GuildData> guild);
    static bool isInitialized() { return data() != nullptr; }
    static bool hasGuildFlagData();
    // The guild's own flag, a copy of it with clone, or a new default flag when there is none.
    static std::shared_ptr<GuildFlagData> getGuildFlagData(bool clone = false);
    static void setGuildFlag(std::shared_ptr<GuildFlagData> flag);
    static std::shared_ptr<GuildFlagData> createGuildFlagData();
    static void setReservationGuildFlag(std::shared_ptr<GuildFlagData> flag);
    static const std::shared_ptr<GuildFlagData>& getReservationGuildFlag();
    // None when not in a guild.
    static const std::optional<std::vector<std::shared_ptr<UserProfileData>>>& getGuildMember();
    // Never the player themself.
    static std::shared_ptr<UserProfileData> getGuildMemberProfileData(int32_t encodedUid);
    // The player's own uid drops the guild.
    static void removeGuildMember(int32_t encodedUid);
    static void addGuildMember(std::shared_ptr<UserProfileData> profile);
    static bool isGuildMemberMax();
    static bool isGuildMember(int32_t encodedUid);
    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};
};

} // namespace tav
