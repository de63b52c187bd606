// The login's packets: the player's data at login.
#include "GameModel.h"

#include "tav/data/compati/GuildData.h"
#include "tav/data/compati/ServletConstants.h"

namespace standin {

namespace {

using tav::Value;

constexpr const char* SERVER_TIMEZONE = "JST";

Value number(double n) { return Value::list({Value::number(n)}); }

// [UserData, friends, mail count, follower count, guild]: the player as the server has it with the
// players it follows, its waiting mails' and followers' counts and the guild its record names; the running events, the
// server's time zone, the raids the player takes part in and the counts of waiting presents and
// claimable missions come as extras.
Value loginData(PacketCall& call)
{
    addEventExtras(call);
    // Mission deadlines are the server's wall-clock hours; the publisher edition names their zone.
    call.extras.push_back(Value::text(std::string(tav::ServletConstants::RESPONSE_EXTRA_SERVER_TIMEZONE) + SERVER_TIMEZONE));
    // The world map's raid button counts these down before the raid lobby was ever opened.
    addRaidExtra(call);
    call.game.chargeStamina(call.player);
    seedMails(call);
    countMission(call, "logins", 1, false);
    // The world map's present and mission badges show these counts from the first arrival on.
    call.extras.push_back(Value::text(std::string(tav::ServletConstants::RESPONSE_EXTRA_NUM_PRESENTS) + std::to_string(presentCount(call))));
    tellMissionButton(call);
    return Value::list({Value::record(call.player.data), friendList(call), number(double(call.player.mailbox.size())),
                        number(double(call.player.followers.size())), ownGuildValue(call)});
}

} // namespace

void addLoginPackets(std::map<int32_t, PacketHandler>& handlers)
{
    handlers[tav::ServletConstants::PACKET_INIT_AT_LOGIN] = loginData;
}

} // namespace standin
