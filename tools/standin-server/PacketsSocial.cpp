// The packets between players that the result screens send: following the supporter of the battle
// just finished, a greeting to a followed supporter, and the rescue request of a raid owner.
#include "GameModel.h"

#include "tav/data/compati/RecordCodec.h"
#include "tav/data/compati/ServletConstants.h"

#include "zokr/util/ZoUtf8.h"

#include <algorithm>

namespace standin {

namespace {

using nlohmann::json;
using tav::ServletConstants;
using tav::UserProfileData;
using tav::Value;

constexpr size_t GREETING_MIN = 2;
constexpr size_t GREETING_MAX = 15;
constexpr int DEFAULT_FOLLOW_LIMIT = 50;

Value ints(std::initializer_list<double> numbers)
{
    Value::List list;
    for (const double n : numbers)
        list.push_back(Value::number(n));
    return Value::list(std::move(list));
}

// The supporter of the battle just finished: the battle's, or the scenario's "supporter" profile.
std::shared_ptr<UserProfileData> supporterOf(PacketCall& call)
{
    if (!call.player.supporter)
        call.player.supporter = scenarioSupporter(call);
    return call.player.supporter;
}

// A text containing one of the scenario's "badWords" is refused, as the real server refuses words.
bool hasBadWord(const PacketCall& call, const std::string& text)
{
    if (!call.scenario.contains("badWords") || !call.scenario["badWords"].is_array())
        return false;
    for (const auto& word : call.scenario["badWords"])
        if (word.is_string() && !word.get<std::string>().empty()
            && text.find(word.get<std::string>()) != std::string::npos)
            return true;
    return false;
}

std::string textOf(const Value& value)
{
    return value.isText() ? value.asText() : "";
}

// [the supporter's profile as it stands now, [result code]].
Value followSupporter(PacketCall& call)
{
    const auto supporter = supporterOf(call);
    if (!supporter)
        return Value::list({Value(), ints({ServletConstants::SUPPORTED_FOLLOW_RESULT_OTHER})});
    auto& follows = call.player.follows;
    const bool already = std::any_of(
        follows.begin(), follows.end(), [&](const auto& p) { return p->encodedUid == supporter->encodedUid; });
    int code = ServletConstants::SUPPORTED_FOLLOW_RESULT_SUCCESS;
    if (already)
        code = ServletConstants::SUPPORTED_FOLLOW_RESULT_ALREADY;
    else if (followListFull(call))
        code = ServletConstants::SUPPORTED_FOLLOW_RESULT_OVER;
    else {
        const bool follower = supporter->followState == UserProfileData::FOLLOWSTATE_FOLLOWER;
        code = follower ? ServletConstants::SUPPORTED_FOLLOW_RESULT_SUCCESS_MUTUAL
                        : ServletConstants::SUPPORTED_FOLLOW_RESULT_SUCCESS;
        supporter->followState
            = follower ? UserProfileData::FOLLOWSTATE_FOLLOW_MUTUAL : UserProfileData::FOLLOWSTATE_FOLLOW;
        follows.push_back(supporter);
    }
    return Value::list({Value::record(supporter), ints({double(code)})});
}

// [0] for a greeting taken, [1] for one refused: out of length, or with a refused word.
Value greetSupporter(PacketCall& call)
{
    const std::string text = textOf(call.packet.payloadObj0);
    const size_t units = zokr::ZoUtf8::utf16Length(text);
    const bool taken = units >= GREETING_MIN && units <= GREETING_MAX && !hasBadWord(call, text);
    return ints({taken ? 0.0 : 1.0});
}

// [raid key, encoded uid...]: the list of players asked, or the text of an error key suffix when
// nobody was named.
Value requestRescue(PacketCall& call)
{
    const auto& payload = call.packet.payloadInt;
    if (!payload || payload->size() < 2)
        return Value::text("norescuer");
    Value::List asked;
    for (size_t i = 1; i < payload->size(); ++i) {
        call.player.rescueRequests.emplace_back((*payload)[0], (*payload)[i]);
        asked.push_back(Value::number((*payload)[i]));
    }
    return Value::list({Value::list(std::move(asked))});
}

} // namespace

std::shared_ptr<UserProfileData> scenarioSupporter(PacketCall& call)
{
    if (!call.scenario.is_object() || !call.scenario.contains("supporter") || !call.scenario["supporter"].is_object())
        return nullptr;
    const Value value = tav::RecordCodec::valueFromJson(
        tav::Json(json{{"UserProfileData", call.scenario["supporter"]}}), "supporter");
    auto profile = value.recordAs<UserProfileData>();
    for (const auto& followed : call.player.follows)
        if (followed && followed->encodedUid == profile->encodedUid)
            return followed;
    return profile;
}

int32_t followLimit(PacketCall& call)
{
    const int32_t own = call.player.data && call.player.data->maxFollowNum > 0 ? call.player.data->maxFollowNum
                                                                               : DEFAULT_FOLLOW_LIMIT;
    return call.scenario.value("followLimit", own);
}

bool followListFull(PacketCall& call)
{
    return int(call.player.follows.size()) >= followLimit(call);
}

void addSocialPackets(std::map<int32_t, PacketHandler>& handlers)
{
    handlers[ServletConstants::PACKET_SUPPORTED_PLAYER_FOLLOW] = followSupporter;
    handlers[ServletConstants::PACKET_PRESENT_SUPPORTED_PLAYER] = greetSupporter;
    handlers[ServletConstants::PACKET_RAIDBATTLE_REQUEST_RESCUE] = requestRescue;
}

} // namespace standin
