// Mails between the players of the world: the mails waiting for the player (the scenario's, and
// the answers its own mails get), handed out until the client says which it took, and mail sent
// by the player only to mutual followers, an invitation only from a guild's leader; and the
// player's profile comment, with the same word check.
#include "GameModel.h"

#include "tav/data/compati/RecordCodec.h"
#include "tav/data/compati/ServletConstants.h"

#include "zokr/util/ZoUtf8.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <sstream>

namespace standin {

namespace {

using nlohmann::json;
using tav::ReceivedPrivateMailData;
using tav::ServletConstants;
using tav::UserProfileData;
using tav::Value;

constexpr double HOUR_MS = 3600000.0;
constexpr double ANSWER_AFTER_MS = 1000.0;
constexpr size_t MAIL_MIN = 2;
constexpr size_t MAIL_MAX = 120;
constexpr int32_t GUILD_LEADER = 0;

// Now on the player's zone clock.
double zoneNow(PacketCall& call)
{
    using namespace std::chrono;
    const double epoch = double(duration_cast<milliseconds>(GameClock::wallNow().time_since_epoch()).count());
    return epoch + (call.player.data ? call.player.data->timeZoneOffset : 0);
}


Value ints(std::initializer_list<double> numbers)
{
    Value::List list;
    for (const double n : numbers)
        list.push_back(Value::number(n));
    return Value::list(std::move(list));
}

// Every waiting mail, or null when none waits.
Value messageList(PacketCall& call)
{
    seedMails(call);
    if (call.player.mailbox.empty())
        return Value();
    Value::List list;
    for (const auto& mail : call.player.mailbox)
        list.push_back(Value::record(std::make_shared<ReceivedPrivateMailData>(*mail)));
    return Value::list(std::move(list));
}

// Deletes exactly the mails whose keys the client names.
Value removeMessages(PacketCall& call)
{
    std::set<int32_t> keys;
    if (call.packet.payloadObj0.isText()) {
        std::stringstream in(call.packet.payloadObj0.asText());
        for (std::string part; std::getline(in, part, ',');)
            if (!part.empty() && std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); }))
                keys.insert(std::stoi(part));
    }
    auto& box = call.player.mailbox;
    box.erase(std::remove_if(box.begin(), box.end(), [&](const auto& mail) { return keys.count(mail->uniqueKey) > 0; }), box.end());
    return ints({0});
}

// [0] for a mail taken; [1] for one out of length, with a refused word, to a player who is not a
// mutual follower, or an invitation from a player who leads no guild.
Value sendMail(PacketCall& call)
{
    seedPeople(call);
    const auto& payload = call.packet.payloadInt;
    const std::string text = call.packet.payloadObj0.isText() ? call.packet.payloadObj0.asText() : "";
    const size_t length = zokr::ZoUtf8::decode(text).size();
    if (!payload || payload->empty() || length < MAIL_MIN || length > MAIL_MAX || hasBadWord(call, text))
        return ints({1});
    const int32_t to = (*payload)[0];
    const bool invitation = payload->size() > 1 && (*payload)[1] == 1;
    const auto& data = *call.player.data;
    // Guild ids start at 1: 0 and -1 both mean no guild.
    if (invitation ? (data.guildID <= 0 || data.guildPosition != GUILD_LEADER) : !mutualFollowers(call, to))
        return ints({1});
    call.player.sentMails.emplace_back(to, text);
    // A friend answers a personal mail, as a player of the world would.
    if (!invitation && call.scenario.value("answerMails", true))
        for (const auto& person : call.player.people)
            if (person && person->encodedUid == to) {
                auto answer = std::make_shared<ReceivedPrivateMailData>();
                answer->sender = to;
                answer->senderName = person->playerName;
                answer->isBidGuildID = -1;
                answer->uniqueKey = call.player.nextMailKey++;
                answer->message = worldWord(call, "mailAnswer");
                // Written a second after the mail it answers: the client dates its own mail when
                // the reply comes, so an answer dated now could sort before it in the conversation;
                // a minute ahead, the mail box listed it as received in the future ("Received -").
                answer->receivedTime = zoneNow(call) + ANSWER_AFTER_MS;
                call.player.mailbox.push_back(std::move(answer));
            }
    return ints({0});
}

// [0] for a comment taken into the player's card; [1] for one out of length or with a refused word.
Value inputComment(PacketCall& call)
{
    const std::string text = call.packet.payloadObj0.isText() ? call.packet.payloadObj0.asText() : "";
    const size_t length = zokr::ZoUtf8::decode(text).size();
    if (length < 2 || length > 30 || text.find('\n') != std::string::npos || hasBadWord(call, text))
        return ints({1});
    call.player.data->profileComment = text;
    return ints({0});
}

} // namespace

bool mutualFollowers(PacketCall& call, int32_t uid)
{
    const bool follows = std::any_of(call.player.follows.begin(), call.player.follows.end(),
                                     [uid](const auto& p) { return p && p->encodedUid == uid; });
    return follows && call.player.followers.count(uid) > 0;
}

void seedMails(PacketCall& call)
{
    seedPeople(call);
    auto& player = call.player;
    if (player.mailsSeeded)
        return;
    player.mailsSeeded = true;
    if (!call.scenario.is_object() || !call.scenario.contains("mails") || !call.scenario["mails"].is_array())
        return;
    const double now = zoneNow(call);
    for (const auto& entry : call.scenario["mails"]) {
        if (!entry.is_object())
            continue;
        json members = {{"isBidGuildID", -1}, {"message", worldWord(call, "mailMessage")}};
        members.update(entry);
        const double hoursAgo = members.value("hoursAgo", 1.0);
        members.erase("hoursAgo");
        members["uniqueKey"] = player.nextMailKey++;
        members["receivedTime"] = now - hoursAgo * HOUR_MS;
        if (!members.contains("senderName"))
            for (const auto& person : player.people)
                if (person && person->encodedUid == members.value("sender", 0))
                    members["senderName"] = person->playerName;
        if (auto mail = tav::RecordCodec::valueFromJson(tav::Json(json{{"ReceivedPrivateMailData", members}}), "mails")
                            .recordAs<ReceivedPrivateMailData>()) {
            // An invitation stays open for its sender until taken up.
            if (mail->isBidGuildID > 0)
                player.guildInvitations[mail->sender] = mail->isBidGuildID;
            player.mailbox.push_back(std::move(mail));
        }
    }
}

bool hasBadWord(const PacketCall& call, const std::string& text)
{
    if (!call.scenario.is_object() || !call.scenario.contains("badWords") || !call.scenario["badWords"].is_array())
        return false;
    for (const auto& word : call.scenario["badWords"])
        if (word.is_string() && !word.get<std::string>().empty() && text.find(word.get<std::string>()) != std::string::npos)
            return true;
    return false;
}

void addMailPackets(std::map<int32_t, PacketHandler>& handlers)
{
    handlers[ServletConstants::PACKET_GET_MESSAGELIST] = messageList;
    handlers[ServletConstants::PACKET_REMOVE_MASSAGES] = removeMessages;
    handlers[ServletConstants::PACKET_SEND_MSG] = sendMail;
    handlers[ServletConstants::PACKET_INPUT_COMMENT] = inputComment;
}

} // namespace standin
