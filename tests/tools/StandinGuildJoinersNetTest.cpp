// The other pilots a scenario sends to the first guild the player founds: each comes once its
// time since the founding has passed on the game's clock, by the rules a player joins by (the
// keyword the guild asks for, its member limit), with a join line and its own line in the chat.
// The server's join and leave lines read in the language of each member who reads them.
#include "support/NetHarness.h"

#include "tav/data/DataStorage.h"
#include "tav/data/GuildDataWrapper.h"
#include "tav/data/compati/GuildChatLogData.h"
#include "tav/data/compati/GuildData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/UserProfileData.h"
#include "tav/net/StrellPacketUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

using tav::ServletConstants;
using tav::StrellPacketUtil;
using tav::Value;

namespace {

constexpr int64_t MINUTE = 60 * 1000;

struct Guild {
    explicit Guild(nlohmann::json scenario)
        : net(std::move(scenario))
    {
        tav::DataStorage::setUiid(std::string(36, 'g'));
        net.login();
        start = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        net.standin().followClock(start);
    }
    Value ask(std::shared_ptr<tav::StrellPacket> packet)
    {
        std::optional<Value> reply;
        net.connector().sendRequest(std::move(packet), [&](const Value& value) { reply = value; });
        EXPECT_TRUE(net.waitFor([&] { return reply.has_value(); }));
        return reply.value_or(Value());
    }
    void found(const std::string& keyword)
    {
        auto guild = std::make_shared<tav::GuildData>();
        guild->guildName = "Star Wings";
        guild->comment = "Raids on Fridays";
        guild->keyWord = keyword;
        guild->useKeyWord = !keyword.empty();
        guild->uploadToGuildBoard = true;
        guild->guildFlagData = tav::GuildDataWrapper::createGuildFlagData();
        const Value made = ask(StrellPacketUtil::createWithObject(ServletConstants::PACKET_CREATE_GUILD, Value::record(guild)));
        ASSERT_TRUE(made.isList());
        gid = int32_t(made.asList().at(0).asNumber());
        ASSERT_GT(gid, 0);
    }
    // Goes on as the player of another device, a new one playing in the device's language.
    void as(char device, const std::string& locale)
    {
        net.shell->locale = locale;
        tav::DataStorage::setUiid(std::string(36, device));
        net.login();
    }
    // The members' uids and the chat's lines ("uid type message") as the own guild now shows them.
    void look(int64_t minutesAfterFounding, std::vector<int32_t>& members, std::vector<std::string>& lines)
    {
        net.standin().followClock(start + minutesAfterFounding * MINUTE);
        const Value mine = ask(StrellPacketUtil::create(ServletConstants::PACKET_GET_MYGUILD_INFO));
        ASSERT_TRUE(mine.isList());
        members.clear();
        for (const auto& m : *mine.asList().at(1).recordAs<tav::GuildData>()->guildMember)
            members.push_back(m->encodedUid);
        for (const Value& l : mine.asList().at(2).asList()) {
            const auto line = l.recordAs<tav::GuildChatLogData>();
            lines.push_back(std::to_string(line->encodingUid) + " " + std::to_string(line->type) + " " + line->message);
        }
    }
    strelltest::NetHarness net;
    int64_t start = 0;
    int32_t gid = 0;
};

} // namespace

TEST(StandinGuildJoinersNet, JoinersComeOnTheGameClockByTheJoiningRules)
{
    Guild g(nlohmann::json{
        {"player", {{"playerRank", 12}, {"guildID", -1}, {"encodedUid", 1001}}},
        {"guilds", nlohmann::json::array()},
        {"guildTalkEveryMs", 30LL * 86400000},
        {"guildJoiners",
         {{{"encodedUid", 3005}, {"playerName", "Rin"}, {"keyword", "wings42"}, {"afterMs", 30 * MINUTE}, {"says", "Hi, leader!"}},
          {{"encodedUid", 3006}, {"playerName", "Kai"}, {"keyword", "wrong"}, {"afterMs", 30 * MINUTE}},
          {{"encodedUid", 3007}, {"playerName", "Mio"}, {"keyword", "wings42"}, {"afterMs", 180 * MINUTE}}}}});
    g.found("wings42");
    struct Look {
        int64_t minutes;
        std::vector<int32_t> members;
        std::vector<std::string> newLines;
    };
    // Kai brings the wrong keyword and never comes; each look is given only the lines not seen.
    const Look looks[] = {
        {10, {1001}, {}},
        {31, {1001, 3005}, {"3005 1 Rinがギルドに加入しました。", "3005 0 Hi, leader!"}},
        {120, {1001, 3005}, {}},
        {24 * 60, {1001, 3005, 3007}, {"3007 1 Mioがギルドに加入しました。"}},
        {48 * 60, {1001, 3005, 3007}, {}},
    };
    for (const Look& l : looks) {
        std::vector<int32_t> members;
        std::vector<std::string> lines;
        g.look(l.minutes, members, lines);
        EXPECT_EQ(members, l.members) << l.minutes;
        EXPECT_EQ(lines, l.newLines) << l.minutes;
    }
}

TEST(StandinGuildJoinersNet, AGuildThatAsksNoKeywordTakesEveryJoiner)
{
    Guild g(nlohmann::json{
        {"player", {{"playerRank", 12}, {"guildID", -1}, {"encodedUid", 1001}, {"locale", "en"}}},
        {"guilds", nlohmann::json::array()},
        {"guildTalkEveryMs", 30LL * 86400000},
        {"guildJoiners",
         {{{"encodedUid", 3005}, {"playerName", "Rin"}, {"keyword", "any"}, {"afterMs", MINUTE}}, {{"encodedUid", 3006}, {"afterMs", MINUTE}}}}});
    g.found("");
    std::vector<int32_t> members;
    std::vector<std::string> lines;
    g.look(2, members, lines);
    EXPECT_EQ(members, (std::vector<int32_t>{1001, 3005, 3006}));
    ASSERT_EQ(lines.size(), 2u);
    // A player of another locale than Japanese reads the server's lines in English.
    EXPECT_EQ(lines[0], "3005 1 Rin joined the guild.");
}

TEST(StandinGuildJoinersNet, EachMemberReadsTheServersLinesInItsOwnLanguage)
{
    // The founder plays in Japanese on device "g"; a second player, in English on device "h", joins
    // and later leaves. Both are given the same join line, each in its own words.
    Guild g(nlohmann::json{{"player", {{"playerRank", 12}, {"guildID", -1}}},
                           {"guilds", nlohmann::json::array()},
                           {"guildTalkEveryMs", 30LL * 86400000}});
    g.found("");
    g.as('h', "en");
    const Value joined = g.ask(StrellPacketUtil::createWithInt(ServletConstants::PACKET_JOIN_GUILD, std::vector<int32_t>{g.gid}));
    ASSERT_TRUE(joined.isList());
    ASSERT_EQ(joined.asList().at(0).asNumber(), 0);
    std::vector<int32_t> members;
    std::vector<std::string> lines;
    g.look(0, members, lines);
    EXPECT_EQ(members, (std::vector<int32_t>{1001, 1002}));
    EXPECT_EQ(lines, std::vector<std::string>{"1002 1 Pilot joined the guild."});
    g.ask(StrellPacketUtil::create(ServletConstants::PACKET_REMOVE_GUILD));

    g.as('g', "ja");
    lines.clear();
    g.look(0, members, lines);
    EXPECT_EQ(members, std::vector<int32_t>{1001});
    EXPECT_EQ(lines, (std::vector<std::string>{"1002 1 Pilotがギルドに加入しました。", "1002 2 Pilotがギルドを脱退しました。"}));
}
