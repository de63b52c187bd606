// The login's packets: the player's data at login.
#include "GameModel.h"

#include "tav/data/compati/ServletConstants.h"

namespace standin {

namespace {

using tav::Value;

Value number(double n) { return Value::list({Value::number(n)}); }

// [UserData, friends, mail count, follower count, guild]: the player as the server has it with the
// players it follows, no mail, followers or guild yet; the running events come as an extra.
Value loginData(PacketCall& call)
{
    addEventExtras(call);
    call.game.chargeStamina(call.player);
    return Value::list({Value::record(call.player.data), friendList(call), number(0), number(0), Value()});
}

} // namespace

void addLoginPackets(std::map<int32_t, PacketHandler>& handlers)
{
    handlers[tav::ServletConstants::PACKET_INIT_AT_LOGIN] = loginData;
}

} // namespace standin
