// The follow graph of the player's world: thirty-odd other players with ranks, leaders, comments
// and last logins, some of whom follow the player; follow changes in one batch with the follow and
// follower limits, the follower list and count, recommended players by page and search by name or
// by key.
#include "GameModel.h"

#include "tav/data/compati/RecordCodec.h"
#include "tav/data/compati/ServletConstants.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <sstream>

namespace standin {

namespace {

using nlohmann::json;
using tav::ServletConstants;
using tav::UserProfileData;
using tav::Value;

constexpr int32_t FIRST_PERSON = 3001;
constexpr size_t PAGE_SIZE = 8;
constexpr double HOUR_MS = 3600000.0;
constexpr int32_t SEARCH_BY_NAME = 1;
constexpr int32_t SEARCH_BY_KEY = 2;

// A player leads with a robo of the collection a player can own, never an enemy of the zones.
const int32_t LEADERS[] = {20, 50, 30, 60, 40};

double nowMs()
{
    using namespace std::chrono;
    return double(duration_cast<milliseconds>(GameClock::wallNow().time_since_epoch()).count());
}

int32_t stateOf(PacketCall& call, int32_t uid)
{
    const bool follows = std::any_of(call.player.follows.begin(), call.player.follows.end(),
                                     [uid](const auto& p) { return p && p->encodedUid == uid; });
    const bool follower = call.player.followers.count(uid) > 0;
    return (follows ? UserProfileData::FOLLOWSTATE_FOLLOW : 0) | (follower ? UserProfileData::FOLLOWSTATE_FOLLOWER : 0);
}

std::shared_ptr<UserProfileData> personOf(PacketCall& call, int32_t uid)
{
    for (const auto& person : call.player.people)
        if (person && person->encodedUid == uid)
            return person;
    return nullptr;
}

// The card as the player sees it now: its follow state toward the player and its follower count
// as the lists tell it, which a scenario's "serverFollowers" can make lag behind the server's.
Value cardOf(PacketCall& call, const UserProfileData& person)
{
    auto card = std::make_shared<UserProfileData>(person);
    const int32_t state = stateOf(call, person.encodedUid);
    card->followState = int8_t(state);
    // The count as the lists know it; the server's own (followerCounts) decides a follow.
    card->numFollowers = int16_t(person.numFollowers + ((state & UserProfileData::FOLLOWSTATE_FOLLOW) ? 1 : 0));
    return Value::record(card);
}

Value cards(PacketCall& call, const std::vector<std::shared_ptr<UserProfileData>>& people)
{
    Value::List list;
    for (const auto& person : people)
        if (person)
            list.push_back(cardOf(call, *person));
    return Value::list(std::move(list));
}

std::vector<int32_t> uidsOf(const Value& text)
{
    std::vector<int32_t> uids;
    if (!text.isText())
        return uids;
    std::stringstream in(text.asText());
    std::string part;
    while (std::getline(in, part, ','))
        if (!part.empty() && std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); }))
            uids.push_back(std::stoi(part));
    return uids;
}

std::string lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// [refused uid...] or null: unfollows always stand; a follow is refused when the player's list is
// full or the other player has as many followers as a player may have.
Value changeFollows(PacketCall& call)
{
    seedPeople(call);
    auto& player = call.player;
    for (const int32_t uid : uidsOf(call.packet.payloadObj1)) {
        const auto before = player.follows.size();
        player.follows.erase(std::remove_if(player.follows.begin(), player.follows.end(),
                                            [uid](const auto& p) { return p && p->encodedUid == uid; }),
                             player.follows.end());
        if (player.follows.size() != before && player.followerCounts.count(uid))
            player.followerCounts[uid] = std::max(0, player.followerCounts[uid] - 1);
    }
    Value::List refused;
    for (const int32_t uid : uidsOf(call.packet.payloadObj0)) {
        const auto person = personOf(call, uid);
        if (stateOf(call, uid) & UserProfileData::FOLLOWSTATE_FOLLOW)
            continue;
        int32_t& count = player.followerCounts[uid];
        if (!person || followListFull(call) || count >= followerLimit(call)) {
            refused.push_back(Value::number(uid));
            continue;
        }
        ++count;
        auto followed = std::make_shared<UserProfileData>(*person);
        followed->followState = int8_t(stateOf(call, uid) | UserProfileData::FOLLOWSTATE_FOLLOW);
        player.follows.push_back(std::move(followed));
    }
    for (const auto& followed : player.follows)
        if (followed)
            followed->followState = int8_t(stateOf(call, followed->encodedUid));
    return refused.empty() ? Value() : Value::list(std::move(refused));
}

Value followerList(PacketCall& call)
{
    seedPeople(call);
    std::vector<std::shared_ptr<UserProfileData>> found;
    for (const auto& person : call.player.people)
        if (person && call.player.followers.count(person->encodedUid))
            found.push_back(person);
    return found.empty() ? Value() : cards(call, found);
}

Value followerCount(PacketCall& call)
{
    seedPeople(call);
    return Value::list({Value::number(double(call.player.followers.size()))});
}

// [[last page], cards]: the players not followed yet, the latest to play first.
Value recommended(PacketCall& call)
{
    seedPeople(call);
    std::vector<std::shared_ptr<UserProfileData>> open;
    for (const auto& person : call.player.people)
        if (person && !(stateOf(call, person->encodedUid) & UserProfileData::FOLLOWSTATE_FOLLOW))
            open.push_back(person);
    std::stable_sort(open.begin(), open.end(), [](const auto& a, const auto& b) { return a->lastPlayTime > b->lastPlayTime; });
    const int32_t lastPage = open.empty() ? 0 : int32_t((open.size() - 1) / PAGE_SIZE);
    const auto& ints = call.packet.payloadInt;
    const int32_t page = std::clamp(ints && !ints->empty() ? (*ints)[0] : 0, 0, lastPage);
    const auto from = open.begin() + std::min(open.size(), size_t(page) * PAGE_SIZE);
    const auto to = open.begin() + std::min(open.size(), size_t(page + 1) * PAGE_SIZE);
    return Value::list({Value::list({Value::number(lastPage)}), cards(call, {from, to})});
}

// The cards whose name holds the text (letters of the Latin alphabet in either case), or whose key
// is the number typed; null when there are none.
Value search(PacketCall& call)
{
    seedPeople(call);
    const auto& ints = call.packet.payloadInt;
    const int32_t mode = ints && !ints->empty() ? (*ints)[0] : 0;
    const std::string text = call.packet.payloadObj0.isText() ? call.packet.payloadObj0.asText() : "";
    std::vector<std::shared_ptr<UserProfileData>> found;
    if (mode == SEARCH_BY_KEY && !text.empty() && text.size() <= 10
        && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
        const long long key = std::stoll(text);
        for (const auto& person : call.player.people)
            if (person && person->encodedUid == key)
                found.push_back(person);
    } else if (mode == SEARCH_BY_NAME && !text.empty()) {
        const std::string wanted = lower(text);
        for (const auto& person : call.player.people)
            if (person && lower(person->playerName).find(wanted) != std::string::npos)
                found.push_back(person);
    }
    return found.empty() ? Value() : cards(call, found);
}

} // namespace

int32_t followerLimit(PacketCall& call)
{
    return call.player.data && call.player.data->maxFollowerNum > 0 ? call.player.data->maxFollowerNum : 30;
}

void seedPeople(PacketCall& call)
{
    seedFriends(call);
    auto& player = call.player;
    if (player.peopleSeeded)
        return;
    player.peopleSeeded = true;
    const double now = nowMs();
    // The made players are of the player's language, as the players of its edition's server are.
    const auto names = worldWordList(call, "people");
    auto comments = worldWordList(call, "comments");
    if (comments.empty())
        comments.emplace_back();
    for (int32_t i = 0; i < int32_t(names.size()); ++i) {
        auto person = std::make_shared<UserProfileData>();
        person->encodedUid = FIRST_PERSON + i;
        person->playerName = names[size_t(i)];
        person->comment = comments[size_t(i) % comments.size()];
        person->lastPlayTime = now - HOUR_MS * (i * 7 % 200);
        person->leaderRoboId = LEADERS[size_t(i) % (sizeof(LEADERS) / sizeof(LEADERS[0]))];
        person->leaderRoboLevel = int16_t(1 + i * 3 % 40);
        person->numClearedMainZones = int16_t(i % 12);
        person->playerRank = int16_t(1 + i * 5 % 60);
        person->numFollowers = int16_t(i % 6);
        person->guildID = -1;
        person->guildPosition = -1;
        person->joinedTime = now;
        player.people.push_back(person);
        if (i % 4 == 1)
            player.followers.insert(person->encodedUid);
    }
    // The scenario's people stand over the made ones of the same key, or join them.
    if (call.scenario.is_object() && call.scenario.contains("people") && call.scenario["people"].is_array())
        for (const auto& entry : call.scenario["people"]) {
            if (!entry.is_object())
                continue;
            json members = {{"playerName", worldWord(call, "defaultPerson")}, {"guildID", -1}, {"guildPosition", -1}, {"lastPlayTime", now}};
            members.update(entry);
            members.erase("followsPlayer");
            members.erase("serverFollowers");
            auto person = tav::RecordCodec::valueFromJson(tav::Json(json{{"UserProfileData", members}}), "people")
                              .recordAs<UserProfileData>();
            if (!person)
                continue;
            auto same = std::find_if(player.people.begin(), player.people.end(),
                                     [&](const auto& p) { return p->encodedUid == person->encodedUid; });
            if (same != player.people.end())
                *same = person;
            else
                player.people.push_back(person);
            if (entry.value("followsPlayer", false))
                player.followers.insert(person->encodedUid);
            if (entry.contains("serverFollowers"))
                player.followerCounts[person->encodedUid] = entry["serverFollowers"].get<int32_t>();
        }
    // The players followed from the start are people of the world too.
    for (const auto& followed : player.follows) {
        if (!followed || personOf(call, followed->encodedUid))
            continue;
        player.people.push_back(std::make_shared<UserProfileData>(*followed));
        if (followed->followState & UserProfileData::FOLLOWSTATE_FOLLOWER)
            player.followers.insert(followed->encodedUid);
    }
    for (const auto& person : player.people)
        if (!player.followerCounts.count(person->encodedUid))
            player.followerCounts[person->encodedUid] = person->numFollowers;
}

void addFollowPackets(std::map<int32_t, PacketHandler>& handlers)
{
    handlers[ServletConstants::PACKET_CHENGESTATE_FOLLOW] = changeFollows;
    handlers[ServletConstants::PACKET_GET_FOLLOWERLIST] = followerList;
    handlers[ServletConstants::PACKET_GET_NUM_FOLLOWERS] = followerCount;
    handlers[ServletConstants::PACKET_GET_RECOMMEND_FRIENDLIST] = recommended;
    handlers[ServletConstants::PACKET_SEARCH_PLAYER] = search;
}

} // namespace standin
