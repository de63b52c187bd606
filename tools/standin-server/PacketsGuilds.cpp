// The guilds as the server keeps them for every player of the run: creating one (from the rank the
// rules ask for, with a name no other guild has, texts of the right lengths, a keyword of letters
// and digits or none, and a flag of pictures, sizes, colours and places there are), re-making one
// by its leader only, the player's own guild, and the board's pages of listed guilds.
#include "GameModel.h"

#include "tav/data/compati/GuildFlagData.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/ServletConstants.h"

#include "zokr/util/ZoUtf8.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace standin {

namespace {

using tav::GuildData;
using tav::GuildFlagData;
using tav::ServletConstants;
using tav::UserProfileData;
using tav::Value;

constexpr int32_t GUILD_LEADER = 0;
constexpr int32_t PICTURE_MAX = 28;
constexpr size_t BOARD_PAGE = 10;
// What PACKET_GET_MYGUILD_INFO answers.
constexpr int MYGUILD_OK = 0;
constexpr int MYGUILD_GONE = 2;

Value ints(std::initializer_list<double> numbers)
{
    Value::List list;
    for (const double n : numbers)
        list.push_back(Value::number(n));
    return Value::list(std::move(list));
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
    return self;
}

// The guild as it travels: a copy, so that a client's later changes never reach the server's.
Value sent(const std::shared_ptr<GuildData>& guild) { return Value::record(std::make_shared<GuildData>(*guild)); }

// [new guild id]: -1 for a text holding a refused word or a name another guild has; null for a
// player in a guild, below the rank, or with texts or a flag out of bounds.
Value createGuild(PacketCall& call)
{
    auto& data = *call.player.data;
    const auto asked = call.packet.payloadObj0.recordAs<GuildData>();
    const auto* rule = call.game.hasGame() ? call.game.def().rule.get() : nullptr;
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
    guild->createdTime = double(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count());
    data.guildID = guild->gid;
    data.guildPosition = GUILD_LEADER;
    guild->guildMember.emplace();
    guild->guildMember->push_back(profileOf(data));
    call.game.guilds[guild->gid] = guild;
    return ints({double(guild->gid)});
}

// [the guild as it now is]; null for anyone but its leader, or texts or a flag out of bounds. The
// name stays what the guild was founded with.
Value remakeGuild(PacketCall& call)
{
    const auto& data = *call.player.data;
    const auto asked = call.packet.payloadObj0.recordAs<GuildData>();
    const auto guild = guildOf(call);
    if (!asked || !guild || data.guildPosition != GUILD_LEADER || !commentValid(asked->comment)
        || !keywordValid(asked->keyWord) || !flagValid(asked->guildFlagData))
        return Value();
    if (hasBadWord(call, asked->comment))
        return Value();
    guild->comment = asked->comment;
    guild->keyWord = asked->keyWord;
    guild->useKeyWord = !asked->keyWord.empty();
    guild->uploadToGuildBoard = asked->uploadToGuildBoard;
    guild->guildFlagData = std::make_shared<GuildFlagData>(*asked->guildFlagData);
    return Value::list({sent(guild)});
}

// [[0], the guild, its chat lines]; [[2]] when the guild the player's record names is gone.
Value myGuild(PacketCall& call)
{
    const auto guild = guildOf(call);
    if (!guild)
        return Value::list({ints({MYGUILD_GONE})});
    return Value::list({ints({MYGUILD_OK}), sent(guild), Value::list({})});
}

// [[last page], the page's guilds]: the guilds listed on the board, newest first, ten a page.
Value guildPage(PacketCall& call)
{
    const auto& payload = call.packet.payloadInt;
    const size_t page = payload && !payload->empty() && (*payload)[0] > 0 ? size_t((*payload)[0]) : 0;
    std::vector<std::shared_ptr<GuildData>> listed;
    for (auto it = call.game.guilds.rbegin(); it != call.game.guilds.rend(); ++it)
        if (it->second->uploadToGuildBoard && it->second->activate)
            listed.push_back(it->second);
    if (listed.empty())
        return Value();
    const size_t lastPage = (listed.size() - 1) / BOARD_PAGE;
    Value::List guilds;
    for (size_t i = page * BOARD_PAGE; i < listed.size() && i < (page + 1) * BOARD_PAGE; ++i)
        guilds.push_back(sent(listed[i]));
    return Value::list({ints({double(lastPage)}), Value::list(std::move(guilds))});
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
    guild->guildName = "Guild " + std::to_string(data.guildID);
    guild->comment = "We fly together.";
    guild->activate = true;
    guild->guildMember.emplace();
    guild->guildMember->push_back(profileOf(data));
    guilds[guild->gid] = guild;
    call.game.nextGuildId = std::max(call.game.nextGuildId, guild->gid + 1);
    return guild;
}

void addGuildPackets(std::map<int32_t, PacketHandler>& handlers)
{
    handlers[ServletConstants::PACKET_CREATE_GUILD] = createGuild;
    handlers[ServletConstants::PACKET_REMAKE_GUILD] = remakeGuild;
    handlers[ServletConstants::PACKET_GET_MYGUILD_INFO] = myGuild;
    handlers[ServletConstants::PACKET_GET_GUILD_INFO_PAGE] = guildPage;
}

} // namespace standin
