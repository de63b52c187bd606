// The login's packets: the player's data at login.
#include "GameModel.h"

#include "tav/data/compati/GuildData.h"
#include "tav/data/compati/ServletConstants.h"

namespace standin {

namespace {

using tav::Value;

Value number(double n) { return Value::list({Value::number(n)}); }

// The guild the player's record names, with the player as its one member; none without.
Value guildOf(PacketCall& call)
{
    const auto& data = *call.player.data;
    // Guild ids start at 1: 0 and -1 both mean no guild.
    if (data.guildID <= 0)
        return Value();
    auto guild = std::make_shared<tav::GuildData>();
    guild->gid = data.guildID;
    guild->guildName = "Guild " + std::to_string(data.guildID);
    guild->activate = true;
    auto self = std::make_shared<tav::UserProfileData>();
    self->encodedUid = data.encodedUid;
    self->playerName = data.playerName;
    self->guildID = data.guildID;
    self->guildPosition = data.guildPosition;
    guild->guildMember.emplace();
    guild->guildMember->push_back(self);
    return Value::record(guild);
}

// [UserData, friends, mail count, follower count, guild]: the player as the server has it with the
// players it follows, its waiting mails' and followers' counts and the guild its record names; the running events come as an extra.
Value loginData(PacketCall& call)
{
    addEventExtras(call);
    call.game.chargeStamina(call.player);
    seedMails(call);
    return Value::list({Value::record(call.player.data), friendList(call), number(double(call.player.mailbox.size())),
                        number(double(call.player.followers.size())), guildOf(call)});
}

} // namespace

void addLoginPackets(std::map<int32_t, PacketHandler>& handlers)
{
    handlers[tav::ServletConstants::PACKET_INIT_AT_LOGIN] = loginData;
}

} // namespace standin
