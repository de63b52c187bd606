// The account's packets: the take-over code's check and issue, and the platform-account link.
#include "GameModel.h"

#include "tav/data/compati/ServletConstants.h"

namespace standin {

namespace {

using tav::Value;
using SC = tav::ServletConstants;

constexpr int CHECK_NOT_ISSUED = 0;
constexpr int CHECK_ALREADY_ISSUED = 2;
constexpr int LINK = 0;
constexpr int UNLINK = 2;

Value number(double n) { return Value::list({Value::number(n)}); }

int64_t lifetimeOf(const PacketCall& call)
{
    return call.scenario.value("takeoverLifetimeMs", GameModel::TAKEOVER_CODE_LIFETIME_MS);
}

// [state, code]: 2 with the code still in force, 0 when the account has none.
Value checkTakeOverCode(PacketCall& call)
{
    if (const auto code = call.game.takeOverCodeOf(call.player, lifetimeOf(call)))
        return Value::list({number(CHECK_ALREADY_ISSUED), Value::text(*code)});
    return Value::list({number(CHECK_NOT_ISSUED), Value::text("")});
}

bool isPassword(const std::string& text)
{
    if (text.size() < size_t(SC::TAKEOVER_PASSWORD_LENGTH_MIN) || text.size() > size_t(SC::TAKEOVER_PASSWORD_LENGTH_MAX))
        return false;
    for (unsigned char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// The new code as a text; a password the rules refuse gets no code.
Value requestTakeOverCode(PacketCall& call)
{
    const Value& password = call.packet.payloadObj0;
    if (!password.isText() || !isPassword(password.asText()))
        return Value();
    return Value::text(call.game.issueTakeOverCode(call.player, password.asText()));
}

// Link: [] when made, [uiid] of the account that holds the platform account already. Unlink: [].
Value interlockUiid(PacketCall& call)
{
    const auto& ints = call.packet.payloadInt;
    const Value& platformId = call.packet.payloadObj0;
    if (!ints || ints->empty() || !platformId.isText() || platformId.asText().empty())
        throw std::runtime_error("the link packet names no platform account");
    const std::string& id = platformId.asText();
    if ((*ints)[0] == UNLINK) {
        call.game.unlink(id, call.player.uid);
        return Value::list({});
    }
    if ((*ints)[0] != LINK)
        throw std::runtime_error("the link packet asks for neither link nor unlink");
    if (Player* holder = call.game.linkedPlayer(id); holder && holder->uid != call.player.uid)
        return Value::list({Value::text(holder->uiid)});
    call.game.link(id, call.player.uid);
    return Value::list({});
}

} // namespace

void addAccountPackets(std::map<int32_t, PacketHandler>& handlers)
{
    handlers[SC::PACKET_CHECK_TAKEOVER_CODE] = checkTakeOverCode;
    handlers[SC::PACKET_REQUEST_TAKEOVER_CODE] = requestTakeOverCode;
    handlers[SC::PACKET_INTERLOCK_UIID] = interlockUiid;
}

} // namespace standin
