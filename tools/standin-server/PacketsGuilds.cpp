// The guilds as the server keeps them for every player of the run: creating one (from the rank the
// rules ask for, with a name no other guild has, texts of the right lengths, a keyword of letters
// and digits or none, and a flag of pictures, sizes, colours and places there are), re-making one
// by its leader only, the player's own guild, the board's pages of listed guilds and the search,
// joining (keyword, member limit) or taking up an invitation, leaving (the leader's leaving
// dissolves the guild), the leader removing a member, and each guild's chat, of which every
// player's client is given each line once, with a member of the guild writing on a timer, and the
// other pilots a scenario sends to the first guild a player founds.
#include "GameModel.h"

#include "tav/data/compati/DeckData.h"
#include "tav/data/compati/GuildFlagData.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/ServletConstants.h"

#include "zokr/util/ZoUtf8.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

namespace standin {

namespace {

using tav::GuildData;
using tav::GuildFlagData;
using tav::ServletConstants;
using tav::UserProfileData;
using tav::Value;

constexpr int32_t GUILD_LEADER = 0;
constexpr int32_t GUILD_MEMBER = 2;
constexpr int32_t GUILD_NONE = -1;
constexpr int32_t PICTURE_MAX = 28;
constexpr size_t BOARD_PAGE = 10;
// What PACKET_GET_MYGUILD_INFO answers.
constexpr int MYGUILD_OK = 0;
constexpr int MYGUILD_REMOVED = 1;
constexpr int MYGUILD_GONE = 2;
// What PACKET_JOIN_GUILD answers.
constexpr int JOIN_OK = 0;
constexpr int JOIN_WRONG_KEYWORD = 1;
constexpr int JOIN_FULL = 2;
constexpr int JOIN_GONE = 3;
// What PACKET_ACCEPTANCE_GUILD answers.
constexpr int ACCEPT_GONE = 1;
constexpr int ACCEPT_FULL = 2;
constexpr int SEARCH_BY_NAME = 1;
constexpr int SEARCH_BY_ID = 2;
constexpr size_t CHAT_MAX = 120;
// At most this many lines of the talking member's come due in one look, so that a client that
// was away long is not flooded.
constexpr int64_t TALK_BURST = 3;
constexpr int64_t TALK_EVERY_MS = 7000;

Value ints(std::initializer_list<double> numbers)
{
    Value::List list;
    for (const double n : numbers)
        list.push_back(Value::number(n));
    return Value::list(std::move(list));
}

double epochNow()
{
    return double(std::chrono::duration_cast<std::chrono::milliseconds>(GameClock::wallNow().time_since_epoch())
                      .count());
}

const tav::RuleDef* ruleOf(PacketCall& call) { return call.game.hasGame() ? call.game.def().rule.get() : nullptr; }

int32_t memberLimit(PacketCall& call)
{
    const auto* rule = ruleOf(call);
    return rule && rule->maxGuildMemberNum > 0 ? rule->maxGuildMemberNum : 20;
}

size_t memberCount(const GuildData& guild) { return guild.guildMember ? guild.guildMember->size() : 0; }

bool standing(const std::shared_ptr<GuildData>& guild) { return guild && guild->activate && memberCount(*guild) > 0; }

// A join, leave or removal line is kept without a text and worded for each reader (wordedFor): the
// members of a guild need not play in one language.
void addLine(PacketCall& call, int32_t gid, int32_t type, int32_t uid, const std::string& name,
             const std::string& message = {})
{
    auto line = std::make_shared<tav::GuildChatLogData>();
    line->encodingUid = uid;
    line->playerName = name;
    line->message = message;
    line->date = epochNow();
    line->type = type;
    call.game.guildChats[gid].push_back(std::move(line));
}

// The line as the reader of the call is given it, the server's system lines in the reader's
// language.
std::shared_ptr<tav::GuildChatLogData> wordedFor(const PacketCall& reader, const tav::GuildChatLogData& kept)
{
    auto line = std::make_shared<tav::GuildChatLogData>(kept);
    const auto worded = [&](const char* key) { line->message = worldWord(reader, key, {{"name", kept.playerName}}); };
    switch (kept.type) {
    case tav::GuildChatLogData::GUILD_MESSAGE_TYPE_SYSTEM_JOIN:
        worded("guildJoined");
        break;
    case tav::GuildChatLogData::GUILD_MESSAGE_TYPE_SYSTEM_LEAVE:
        worded("guildLeft");
        break;
    case tav::GuildChatLogData::GUILD_MESSAGE_TYPE_SYSTEM_KICK:
        worded("guildRemoved");
        break;
    default:
        break;
    }
    return line;
}

bool within(size_t length, int min, int max) { return length >= size_t(min) && length <= size_t(max); }

bool layerValid(int32_t id, int32_t scale, int32_t color, int32_t alignment)
{
    return (id == -1 || (id >= 0 && id <= PICTURE_MAX)) && scale >= 0 && scale <= 2 && color >= 0 && color <= 6
           && alignment >= 0 && alignment <= 8;
}

bool flagValid(const std::shared_ptr<GuildFlagData>& f)
{
    return f
           && layerValid(f->guildIconBaseID, f->guildIconBaseScale, f->guildIconBaseColorIndex, f->guildIconBaseAlignment)
           && layerValid(f->guildIconDecorID, f->guildIconDecorScale, f->guildIconDecorColorIndex, f->guildIconDecorAlignment)
           && layerValid(f->guildIconMainID, f->guildIconMainScale, f->guildIconMainColorIndex, f->guildIconMainAlignment);
}

// "" for none, else 2 to 10 letters and digits.
bool keywordValid(const std::string& keyword)
{
    return keyword.empty()
           || (within(keyword.size(), ServletConstants::GUILDKEY_LENGTH_MIN, ServletConstants::GUILDKEY_LENGTH_MAX)
               && std::all_of(keyword.begin(), keyword.end(), [](unsigned char c) { return std::isalnum(c) != 0; }));
}

bool commentValid(const std::string& comment)
{
    return within(zokr::ZoUtf8::utf16Length(comment), ServletConstants::GUILDCOMMENT_LENGTH_MIN,
                  ServletConstants::GUILDCOMMENT_LENGTH_MAX);
}

std::shared_ptr<UserProfileData> profileOf(const tav::UserData& data)
{
    auto self = std::make_shared<UserProfileData>();
    self->encodedUid = data.encodedUid;
    self->playerName = data.playerName;
    self->playerRank = data.playerRank;
    self->guildID = data.guildID;
    self->guildPosition = data.guildPosition;
    self->online = true;
    self->lastPlayTime = epochNow();
    self->joinedTime = epochNow();
    // The leader is the first robo of the deck in use.
    const auto deck = data.decks && data.currentDeckIndex >= 0 && size_t(data.currentDeckIndex) < data.decks->size()
                          ? (*data.decks)[size_t(data.currentDeckIndex)]
                          : nullptr;
    if (deck && deck->robos && !deck->robos->empty())
        if (const auto* robo = data.roboMap.find((*deck->robos)[0]); robo && *robo)
            self->leaderRoboId = (*robo)->roboId;
    return self;
}

// The guild as it travels: a copy, so that a client's later changes never reach the server's, with
// the keyword only for the guild's own leader; whether one is asked for travels for everyone.
Value sent(PacketCall& call, const std::shared_ptr<GuildData>& guild)
{
    auto copy = std::make_shared<GuildData>(*guild);
    const auto& data = *call.player.data;
    if (data.guildID != guild->gid || data.guildPosition != GUILD_LEADER)
        copy->keyWord = "";
    return Value::record(std::move(copy));
}

void removeMember(GuildData& guild, int32_t uid)
{
    if (!guild.guildMember)
        return;
    auto& members = *guild.guildMember;
    members.erase(std::remove_if(members.begin(), members.end(), [uid](const auto& m) { return !m || m->encodedUid == uid; }),
                  members.end());
}

// The scenario's "guilds" (each a name, a comment, a "keyword", a number of "members" made of the
// player's world, led by its "leader" uid when it names one, and whether it is "listed"), else a
// dozen made ones, founded once in the run in the language of the player whose request founds them.
void seedGuilds(PacketCall& call)
{
    if (call.game.guildsSeeded)
        return;
    call.game.guildsSeeded = true;
    seedPeople(call);
    nlohmann::json entries = nlohmann::json::array();
    if (call.scenario.is_object() && call.scenario.contains("guilds") && call.scenario["guilds"].is_array())
        entries = call.scenario["guilds"];
    else if (const auto made = worldWords(call).find("guilds"); made != worldWords(call).end() && made->is_array())
        for (size_t i = 0; i < made->size(); ++i)
            entries.push_back({{"name", (*made)[i].at(0)}, {"comment", (*made)[i].at(1)},
                               {"keyword", i % 3 == 1 ? "star" + std::to_string(i) : ""}, {"members", 2 + int(i % 5)}});
    const auto& people = call.player.people;
    size_t next = 0;
    const int flagPictures = PICTURE_MAX + 1;
    for (const auto& entry : entries) {
        if (!entry.is_object())
            continue;
        auto guild = std::make_shared<GuildData>();
        guild->gid = entry.value("gid", call.game.nextGuildId);
        call.game.nextGuildId = std::max(call.game.nextGuildId, guild->gid + 1);
        guild->guildName = entry.value("name", worldWord(call, "guildName", {{"n", std::to_string(guild->gid)}}));
        guild->comment = entry.value("comment", worldWord(call, "guildComment"));
        guild->keyWord = entry.value("keyword", "");
        guild->useKeyWord = !guild->keyWord.empty();
        guild->activate = true;
        guild->uploadToGuildBoard = entry.value("listed", true);
        guild->createdTime = epochNow();
        auto flag = std::make_shared<GuildFlagData>();
        flag->guildIconBaseID = int16_t(guild->gid * 7 % flagPictures);
        flag->guildIconDecorID = int16_t(guild->gid * 11 % flagPictures);
        flag->guildIconMainID = int16_t(guild->gid * 5 % flagPictures);
        flag->guildIconBaseColorIndex = int16_t(guild->gid % 7);
        flag->guildIconDecorColorIndex = int16_t((guild->gid + 3) % 7);
        flag->guildIconMainColorIndex = int16_t((guild->gid + 5) % 7);
        flag->guildIconBaseAlignment = flag->guildIconDecorAlignment = flag->guildIconMainAlignment = 4;
        guild->guildFlagData = flag;
        guild->guildMember.emplace();
        const int members = std::max(1, entry.value("members", 3));
        // A player whose record leads the guild is its leader; the made members follow.
        const bool playerLeads = call.player.data->guildID == guild->gid && call.player.data->guildPosition == GUILD_LEADER;
        // The scenario may name the leader among the player's world by its uid.
        const int32_t leader = entry.value("leader", 0);
        const auto named = std::find_if(people.begin(), people.end(), [leader](const auto& p) { return p->encodedUid == leader; });
        for (int m = 0; m < members && !people.empty(); ++m) {
            if (m > 0 && named != people.end() && people[next % people.size()]->encodedUid == leader)
                ++next;
            const auto& person = m == 0 && named != people.end() ? *named : people[next++ % people.size()];
            auto member = std::make_shared<UserProfileData>(*person);
            member->guildID = guild->gid;
            member->guildPosition = m == 0 && !playerLeads ? GUILD_LEADER : GUILD_MEMBER;
            // The leader and every other member are on line.
            member->online = m % 2 == 0;
            guild->guildMember->push_back(member);
        }
        // A player whose record names the guild is among its members.
        if (auto& data = *call.player.data; data.guildID == guild->gid) {
            removeMember(*guild, data.encodedUid);
            if (playerLeads)
                guild->guildMember->insert(guild->guildMember->begin(), profileOf(data));
            else
                guild->guildMember->push_back(profileOf(data));
        }
        call.game.guilds[guild->gid] = guild;
    }
}

std::shared_ptr<UserProfileData> memberOf(const GuildData& guild, int32_t uid)
{
    if (guild.guildMember)
        for (const auto& member : *guild.guildMember)
            if (member && member->encodedUid == uid)
                return member;
    return nullptr;
}


// The member of the guild who talks: the first one on line who is not a player of this server.
std::shared_ptr<UserProfileData> talker(PacketCall& call, const GuildData& guild)
{
    if (guild.guildMember)
        for (const auto& member : *guild.guildMember)
            if (member && member->online && member->encodedUid != call.player.data->encodedUid
                && call.game.playersWithEncodedUid(member->encodedUid).empty())
                return member;
    return nullptr;
}

// The scenario's "guildJoiners": other pilots who come to the first guild a player of the run
// founds, each once its "afterMs" of the game's clock (default an hour) have passed since the
// founding, by the rules a player joins by: a guild that asks for a keyword takes only a joiner
// that brings it ("keyword"), and a full guild turns it away. Each comes once, with the join line
// every member is given and then its own "says" line, if any.
void arrive(PacketCall& call, GuildData& guild)
{
    const auto& scenario = call.scenario;
    if (guild.gid != call.game.joinersGuild || !guild.activate || !scenario.is_object()
        || !scenario.contains("guildJoiners") || !scenario["guildJoiners"].is_array())
        return;
    seedPeople(call);
    const auto& joiners = scenario["guildJoiners"];
    const int64_t stood = std::chrono::duration_cast<std::chrono::milliseconds>(GameClock::now() - call.game.joinersSince).count();
    for (size_t i = 0; i < joiners.size(); ++i) {
        const auto& joiner = joiners[i];
        if (!joiner.is_object() || call.game.joinersCome.count(i) || stood < joiner.value("afterMs", int64_t(3600000)))
            continue;
        call.game.joinersCome.insert(i);
        const int32_t uid = joiner.value("encodedUid", 0);
        if (uid <= 0 || memberOf(guild, uid) || (guild.useKeyWord && joiner.value("keyword", "") != guild.keyWord)
            || int32_t(memberCount(guild)) >= memberLimit(call))
            continue;
        // A pilot of the player's world comes with its card; the entry's members stand over it.
        const auto& people = call.player.people;
        const auto known = std::find_if(people.begin(), people.end(), [uid](const auto& p) { return p->encodedUid == uid; });
        auto member = known != people.end() ? std::make_shared<UserProfileData>(**known) : std::make_shared<UserProfileData>();
        member->encodedUid = uid;
        member->playerName = joiner.value("playerName", member->playerName.empty() ? worldWord(call, "joinerName", {{"n", std::to_string(uid)}}) : member->playerName);
        member->playerRank = decltype(member->playerRank)(joiner.value("playerRank", std::max(1, int(member->playerRank))));
        member->leaderRoboId = decltype(member->leaderRoboId)(joiner.value("leaderRoboId", int(member->leaderRoboId)));
        member->guildID = guild.gid;
        member->guildPosition = GUILD_MEMBER;
        member->online = joiner.value("online", true);
        member->lastPlayTime = member->joinedTime = epochNow();
        guild.guildMember->push_back(member);
        addLine(call, guild.gid, tav::GuildChatLogData::GUILD_MESSAGE_TYPE_SYSTEM_JOIN, uid, member->playerName);
        if (const std::string says = joiner.value("says", ""); !says.empty())
            addLine(call, guild.gid, tav::GuildChatLogData::GUILD_MESSAGE_TYPE_NORMAL, uid, member->playerName, says);
    }
}

// The talking member's lines that have come due since the guild's chat was last looked at.
void talk(PacketCall& call, const GuildData& guild)
{
    const auto member = talker(call, guild);
    if (!member)
        return;
    auto& since = call.game.guildTalkSince;
    const auto now = GameClock::now();
    if (!since.count(guild.gid)) {
        since[guild.gid] = now;
        return;
    }
    int64_t every = TALK_EVERY_MS;
    // The talking member writes in the language of the client whose look finds its lines due.
    std::vector<std::string> lines = worldWordList(call, "guildTalk");
    if (call.scenario.is_object()) {
        every = std::max<int64_t>(1, call.scenario.value("guildTalkEveryMs", TALK_EVERY_MS));
        if (call.scenario.contains("guildTalk") && call.scenario["guildTalk"].is_array() && !call.scenario["guildTalk"].empty()) {
            lines.clear();
            for (const auto& line : call.scenario["guildTalk"])
                if (line.is_string())
                    lines.push_back(line.get<std::string>());
        }
    }
    auto& written = call.game.guildTalkWritten[guild.gid];
    const int64_t due = std::chrono::duration_cast<std::chrono::milliseconds>(now - since[guild.gid]).count() / every;
    for (int64_t n = 0; written < due && n < TALK_BURST && !lines.empty(); ++n, ++written)
        addLine(call, guild.gid, tav::GuildChatLogData::GUILD_MESSAGE_TYPE_NORMAL, member->encodedUid, member->playerName,
                lines[size_t(written) % lines.size()]);
    written = std::max(written, due);
}

// The lines of the player's guild its client has not been given yet, oldest first.
Value unreadLines(PacketCall& call, GuildData& guild)
{
    arrive(call, guild);
    talk(call, guild);
    const auto& chat = call.game.guildChats[guild.gid];
    auto& cursor = call.player.guildChatCursor;
    Value::List lines;
    for (cursor = std::min(cursor, chat.size()); cursor < chat.size(); ++cursor)
        lines.push_back(Value::record(wordedFor(call, *chat[cursor])));
    return Value::list(std::move(lines));
}

// The player joins as a member: its record, the guild's members, a join line it is given as well.
void enter(PacketCall& call, GuildData& guild)
{
    auto& data = *call.player.data;
    data.guildID = guild.gid;
    data.guildPosition = GUILD_MEMBER;
    removeMember(guild, data.encodedUid);
    guild.guildMember->push_back(profileOf(data));
    call.player.guildChatCursor = call.game.guildChats[guild.gid].size();
    addLine(call, guild.gid, tav::GuildChatLogData::GUILD_MESSAGE_TYPE_SYSTEM_JOIN, data.encodedUid, data.playerName);
}

void leave(PacketCall& call)
{
    auto& data = *call.player.data;
    data.guildID = GUILD_NONE;
    data.guildPosition = GUILD_NONE;
    call.player.guildChatCursor = 0;
}

// [new guild id]: -1 for a text holding a refused word or a name another guild has; null for a
// player in a guild, below the rank, or with texts or a flag out of bounds.
Value createGuild(PacketCall& call)
{
    auto& data = *call.player.data;
    const auto asked = call.packet.payloadObj0.recordAs<GuildData>();
    seedGuilds(call);
    const auto* rule = ruleOf(call);
    if (!asked || data.guildID > 0 || (rule && data.playerRank < rule->createGuildUserRank))
        return Value();
    if (!within(zokr::ZoUtf8::utf16Length(asked->guildName), ServletConstants::GUILDNAME_LENGTH_MIN,
                ServletConstants::GUILDNAME_LENGTH_MAX)
        || !commentValid(asked->comment) || !keywordValid(asked->keyWord) || !flagValid(asked->guildFlagData))
        return Value();
    const bool taken = std::any_of(call.game.guilds.begin(), call.game.guilds.end(),
                                   [&](const auto& entry) { return entry.second->guildName == asked->guildName; });
    if (taken || hasBadWord(call, asked->guildName) || hasBadWord(call, asked->comment))
        return ints({-1});
    auto guild = std::make_shared<GuildData>();
    guild->gid = call.game.nextGuildId++;
    guild->guildName = asked->guildName;
    guild->comment = asked->comment;
    guild->keyWord = asked->keyWord;
    guild->useKeyWord = !asked->keyWord.empty();
    guild->activate = true;
    guild->uploadToGuildBoard = asked->uploadToGuildBoard;
    guild->guildFlagData = std::make_shared<GuildFlagData>(*asked->guildFlagData);
    guild->createdTime = epochNow();
    data.guildID = guild->gid;
    data.guildPosition = GUILD_LEADER;
    guild->guildMember.emplace();
    guild->guildMember->push_back(profileOf(data));
    call.game.guilds[guild->gid] = guild;
    call.player.guildChatCursor = call.game.guildChats[guild->gid].size();
    if (call.game.joinersGuild == 0) {
        call.game.joinersGuild = guild->gid;
        call.game.joinersSince = GameClock::now();
    }
    return ints({double(guild->gid)});
}

// [the guild as it now is]; null for anyone but its leader, or texts or a flag out of bounds; [-1]
// for a comment holding a refused word. The name stays what the guild was founded with; the members
// hear of the change by a line of its own.
Value remakeGuild(PacketCall& call)
{
    const auto& data = *call.player.data;
    const auto asked = call.packet.payloadObj0.recordAs<GuildData>();
    const auto guild = guildOf(call);
    if (!asked || !guild || data.guildPosition != GUILD_LEADER || !commentValid(asked->comment)
        || !keywordValid(asked->keyWord) || !flagValid(asked->guildFlagData))
        return Value();
    if (hasBadWord(call, asked->comment))
        return ints({-1});
    guild->comment = asked->comment;
    guild->keyWord = asked->keyWord;
    guild->useKeyWord = !asked->keyWord.empty();
    guild->uploadToGuildBoard = asked->uploadToGuildBoard;
    guild->guildFlagData = std::make_shared<GuildFlagData>(*asked->guildFlagData);
    addLine(call, guild->gid, tav::GuildChatLogData::GUILD_MESSAGE_TYPE_SYSTEM_UPDATE_GUILDINFO, data.encodedUid,
            data.playerName, "");
    return Value::list({sent(call, guild)});
}

// [[0], the guild, its chat lines]; [[2]] when the guild the player's record names is gone.
Value myGuild(PacketCall& call)
{
    seedGuilds(call);
    const auto guild = guildOf(call);
    if (!guild || !guild->activate) {
        leave(call);
        return Value::list({ints({MYGUILD_GONE})});
    }
    if (!memberOf(*guild, call.player.data->encodedUid)) {
        leave(call);
        return Value::list({ints({MYGUILD_REMOVED})});
    }
    arrive(call, *guild);
    return Value::list({ints({MYGUILD_OK}), sent(call, guild), unreadLines(call, *guild)});
}

// [[last page], the page's guilds]: the guilds listed on the board, newest first, ten a page.
Value guildPage(PacketCall& call)
{
    seedGuilds(call);
    const auto& payload = call.packet.payloadInt;
    const size_t page = payload && !payload->empty() && (*payload)[0] > 0 ? size_t((*payload)[0]) : 0;
    std::vector<std::shared_ptr<GuildData>> listed;
    for (auto it = call.game.guilds.rbegin(); it != call.game.guilds.rend(); ++it)
        if (it->second->uploadToGuildBoard && standing(it->second))
            listed.push_back(it->second);
    if (listed.empty())
        return Value();
    const size_t lastPage = (listed.size() - 1) / BOARD_PAGE;
    Value::List guilds;
    for (size_t i = page * BOARD_PAGE; i < listed.size() && i < (page + 1) * BOARD_PAGE; ++i)
        guilds.push_back(sent(call, listed[i]));
    return Value::list({ints({double(lastPage)}), Value::list(std::move(guilds))});
}

// By name (1): the standing guilds whose name holds the text; by id (2): the guild of that id
// written in decimal. Null when none is found.
Value searchGuild(PacketCall& call)
{
    seedGuilds(call);
    const auto& payload = call.packet.payloadInt;
    const int kind = payload && !payload->empty() ? (*payload)[0] : 0;
    const Value& asked = call.packet.payloadObj0;
    if (!asked.isText() || asked.asText().empty())
        return Value();
    const std::string& text = asked.asText();
    Value::List found;
    if (kind == SEARCH_BY_NAME) {
        for (const auto& [gid, guild] : call.game.guilds)
            if (standing(guild) && guild->guildName.find(text) != std::string::npos)
                found.push_back(sent(call, guild));
    } else if (kind == SEARCH_BY_ID) {
        if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; }) || text.size() > 9)
            return Value();
        const auto guild = call.game.guilds.find(std::stoi(text));
        if (guild != call.game.guilds.end() && guild->second->activate)
            found.push_back(sent(call, guild->second));
    }
    if (found.empty())
        return Value();
    return Value::list(std::move(found));
}

// [0] joined, [1] wrong keyword, [2] full, [3] gone; null for a player already in a guild.
Value joinGuild(PacketCall& call)
{
    seedGuilds(call);
    const auto& payload = call.packet.payloadInt;
    if (!payload || payload->empty() || call.player.data->guildID > 0)
        return Value();
    const auto found = call.game.guilds.find((*payload)[0]);
    if (found == call.game.guilds.end() || !standing(found->second))
        return ints({JOIN_GONE});
    auto& guild = *found->second;
    if (int32_t(memberCount(guild)) >= memberLimit(call))
        return ints({JOIN_FULL});
    const Value& keyword = call.packet.payloadObj0;
    if (guild.useKeyWord && (!keyword.isText() || keyword.asText() != guild.keyWord))
        return ints({JOIN_WRONG_KEYWORD});
    enter(call, guild);
    return ints({JOIN_OK});
}

// [[0], [guild id]] joined; [1] the guild is gone; [2] it is full. Null without an open invitation
// from that sender, or for a sender who no longer leads the guild.
Value acceptGuild(PacketCall& call)
{
    seedGuilds(call);
    const auto& payload = call.packet.payloadInt;
    if (!payload || payload->empty())
        return Value();
    const int32_t sender = (*payload)[0];
    auto& invitations = call.player.guildInvitations;
    const auto invitation = invitations.find(sender);
    if (invitation == invitations.end())
        return Value();
    const auto found = call.game.guilds.find(invitation->second);
    if (found == call.game.guilds.end() || !standing(found->second)) {
        invitations.erase(invitation);
        return ints({ACCEPT_GONE});
    }
    auto& guild = *found->second;
    const auto leader = memberOf(guild, sender);
    if (!leader || leader->guildPosition != GUILD_LEADER)
        return Value();
    if (int32_t(memberCount(guild)) >= memberLimit(call))
        return ints({ACCEPT_FULL});
    invitations.erase(invitation);
    // Taking up an invitation leaves the guild the player was in.
    if (const auto old = guildOf(call); old && old->gid != guild.gid) {
        removeMember(*old, call.player.data->encodedUid);
        addLine(call, old->gid, tav::GuildChatLogData::GUILD_MESSAGE_TYPE_SYSTEM_LEAVE, call.player.data->encodedUid,
                call.player.data->playerName);
    }
    enter(call, guild);
    return Value::list({ints({JOIN_OK}), ints({double(guild.gid)})});
}

// [the player's guild as it now is]; null for a player in no guild.
Value updatedGuild(PacketCall& call)
{
    const auto guild = guildOf(call);
    if (!guild || !guild->activate)
        return Value();
    arrive(call, *guild);
    return Value::list({sent(call, guild)});
}

// A member leaves; the leader's leaving dissolves the guild. [0] either way.
Value removeGuild(PacketCall& call)
{
    auto& data = *call.player.data;
    if (const auto guild = guildOf(call)) {
        if (data.guildPosition == GUILD_LEADER) {
            guild->activate = false;
            guild->uploadToGuildBoard = false;
        } else {
            removeMember(*guild, data.encodedUid);
            addLine(call, guild->gid, tav::GuildChatLogData::GUILD_MESSAGE_TYPE_SYSTEM_LEAVE, data.encodedUid,
                    data.playerName);
        }
    }
    leave(call);
    return ints({0});
}

// The leader removes a member: [0] and a removal line; [1] for anyone but the leader, for the
// leader naming itself or a player not in the guild.
Value kickGuild(PacketCall& call)
{
    const auto& data = *call.player.data;
    const auto& payload = call.packet.payloadInt;
    const auto guild = guildOf(call);
    if (!guild || data.guildPosition != GUILD_LEADER || !payload || payload->empty() || (*payload)[0] == data.encodedUid)
        return ints({1});
    const auto member = memberOf(*guild, (*payload)[0]);
    if (!member)
        return ints({1});
    removeMember(*guild, member->encodedUid);
    for (Player* kicked : call.game.playersWithEncodedUid(member->encodedUid))
        if (kicked->data && kicked->data->guildID == guild->gid) {
            kicked->data->guildID = GUILD_NONE;
            kicked->data->guildPosition = GUILD_NONE;
        }
    addLine(call, guild->gid, tav::GuildChatLogData::GUILD_MESSAGE_TYPE_SYSTEM_KICK, member->encodedUid, member->playerName);
    return ints({0});
}

// The chat lines the client has not been given; null for a player in no guild.
Value guildMessages(PacketCall& call)
{
    const auto guild = guildOf(call);
    if (!guild || !guild->activate || !memberOf(*guild, call.player.data->encodedUid))
        return Value();
    return unreadLines(call, *guild);
}

// The player's line (1 to 120 units, no line breaks) added, then the lines not given yet.
Value sendGuildMessage(PacketCall& call)
{
    const auto guild = guildOf(call);
    const auto& data = *call.player.data;
    if (!guild || !guild->activate || !memberOf(*guild, data.encodedUid))
        return Value();
    const Value& text = call.packet.payloadObj0;
    if (text.isText() && !text.asText().empty() && zokr::ZoUtf8::utf16Length(text.asText()) <= CHAT_MAX
        && text.asText().find_first_of("\r\n") == std::string::npos)
        addLine(call, guild->gid, tav::GuildChatLogData::GUILD_MESSAGE_TYPE_NORMAL, data.encodedUid, data.playerName,
                text.asText());
    return unreadLines(call, *guild);
}

} // namespace

std::shared_ptr<GuildData> guildOf(PacketCall& call)
{
    const auto& data = *call.player.data;
    // Guild ids start at 1: 0 and -1 both mean no guild.
    if (data.guildID <= 0)
        return nullptr;
    auto& guilds = call.game.guilds;
    if (const auto found = guilds.find(data.guildID); found != guilds.end())
        return found->second;
    auto guild = std::make_shared<GuildData>();
    guild->gid = data.guildID;
    guild->guildName = worldWord(call, "guildName", {{"n", std::to_string(data.guildID)}});
    guild->comment = worldWord(call, "guildComment");
    guild->activate = true;
    guild->guildMember.emplace();
    guild->guildMember->push_back(profileOf(data));
    guilds[guild->gid] = guild;
    call.game.nextGuildId = std::max(call.game.nextGuildId, guild->gid + 1);
    return guild;
}

Value ownGuildValue(PacketCall& call)
{
    const auto guild = guildOf(call);
    if (guild && guild->activate)
        arrive(call, *guild);
    return guild && guild->activate ? sent(call, guild) : Value();
}

void addGuildPackets(std::map<int32_t, PacketHandler>& handlers)
{
    handlers[ServletConstants::PACKET_CREATE_GUILD] = createGuild;
    handlers[ServletConstants::PACKET_REMAKE_GUILD] = remakeGuild;
    handlers[ServletConstants::PACKET_GET_MYGUILD_INFO] = myGuild;
    handlers[ServletConstants::PACKET_GET_GUILD_INFO_PAGE] = guildPage;
    handlers[ServletConstants::PACKET_SEARCH_GUILD] = searchGuild;
    handlers[ServletConstants::PACKET_JOIN_GUILD] = joinGuild;
    handlers[ServletConstants::PACKET_ACCEPTANCE_GUILD] = acceptGuild;
    handlers[ServletConstants::PACKET_UPDATED_GUILD_INFO] = updatedGuild;
    handlers[ServletConstants::PACKET_REMOVE_GUILD] = removeGuild;
    handlers[ServletConstants::PACKET_KICK_GUILD] = kickGuild;
    handlers[ServletConstants::PACKET_GET_GUILD_MESSAGES] = guildMessages;
    handlers[ServletConstants::PACKET_SEND_AND_GET_GUILD_MESSAGE] = sendGuildMessage;
}

} // namespace standin
