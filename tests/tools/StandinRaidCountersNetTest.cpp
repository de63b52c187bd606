// The stand-in tells the world map's raid counters ("reid_enemy:") after every reply that changed the
// player's raids, and only then: a count-down the client runs down by itself is never told again.
#include "support/NetHarness.h"

#include "tav/data/DataStorage.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using tav::ServletConstants;
using tav::Value;

const std::string PREFIX = ServletConstants::RESPONSE_EXTRA_REID_ENEMY;

// The fields of the raid extra a reply carried; none when it carried none.
struct Told {
    bool answered = false;
    std::optional<std::vector<int64_t>> fields;
};

class RaidCounters {
public:
    explicit RaidCounters(const nlohmann::json& scenario)
        : net(scenario)
    {
        net.connector().setExtraResponseCallback([this](const Value& value) {
            if (value.isText() && value.asText().rfind(PREFIX, 0) == 0)
                latest = value.asText().substr(PREFIX.size());
        });
        playAs('e');
    }

    // A session of the player of the device id made of that letter.
    void playAs(char device)
    {
        tav::DataStorage::setUiid(std::string(36, device));
        net.login();
    }

    Told send(int32_t packet, const std::vector<int32_t>& ints = {})
    {
        latest.reset();
        std::optional<Value> reply;
        net.connector().sendRequest(ints.empty() ? tav::StrellPacketUtil::create(packet)
                                                 : tav::StrellPacketUtil::createWithInt(packet, ints),
                                    [&](const Value& value) { reply = value; });
        Told told;
        told.answered = net.waitFor([&] { return reply.has_value(); }, 5000);
        if (latest) {
            told.fields.emplace();
            size_t at = 0;
            while (at <= latest->size()) {
                const size_t comma = std::min(latest->find(',', at), latest->size());
                told.fields->push_back(std::stoll(latest->substr(at, comma - at)));
                at = comma + 1;
            }
        }
        return told;
    }

    strelltest::NetHarness net;
    std::optional<std::string> latest;
};

// A stage of zone 1 entered and won in 30 s.
Told winStage(RaidCounters& raids)
{
    EXPECT_FALSE(raids.send(ServletConstants::PACKET_ENTER_ZONE, {1, 0, 0, 0}).fields) << "the entry changes no raid";
    return raids.send(ServletConstants::PACKET_FINISH_ZONE, {1, 0, 30000});
}

// The own raid (key 1) entered with deck 0 and won with that damage to the boss and none to the
// group's two sub-bosses.
Told fightRaid(RaidCounters& raids, int32_t bossDamage)
{
    EXPECT_FALSE(raids.send(ServletConstants::PACKET_RAIDBATTLE_ENTER, {1, 0}).fields) << "the entry changes no raid";
    return raids.send(ServletConstants::PACKET_RAIDBATTLE_FINISH, {1, 0, bossDamage, 0, 0, 2, 221, 0, 211, 0});
}

} // namespace

TEST(StandinRaidCountersNet, EveryReplyThatChangesTheRaidsTellsTheNewCountersAndNoOtherDoes)
{
    RaidCounters raids({{"raidAppear", {{"group", 1}, {"level", 5}, {"hp", 3000}}},
                        {"friends", {{{"encodedUid", 2001}, {"playerName", "Rin"}, {"followState", 3}}}}});
    const Told login = raids.send(ServletConstants::PACKET_INIT_AT_LOGIN);
    ASSERT_TRUE(login.answered);
    EXPECT_EQ(login.fields, (std::vector<int64_t>{0, 0, 0, 1}));

    // A won stage finds the boss: one raid, the group's two hours to escape, no cool-down.
    const Told found = winStage(raids);
    ASSERT_TRUE(found.answered);
    ASSERT_TRUE(found.fields) << "the boss a won stage found";
    ASSERT_EQ(found.fields->size(), 4u);
    EXPECT_EQ((*found.fields)[0], 1);
    EXPECT_GT((*found.fields)[1], 7190000);
    EXPECT_LE((*found.fields)[1], 7200000);
    EXPECT_EQ((*found.fields)[2], 0);
    EXPECT_EQ((*found.fields)[3], 1);
    EXPECT_FALSE(winStage(raids).fields) << "a second win finds no boss while the own one runs";

    // A battle starts the ten minutes' cool-down; the skip ends it.
    const Told fought = fightRaid(raids, 1000);
    ASSERT_TRUE(fought.fields) << "the cool-down a raid battle started";
    EXPECT_EQ((*fought.fields)[0], 1);
    EXPECT_GT((*fought.fields)[2], 590000);
    EXPECT_LE((*fought.fields)[2], 600000);
    EXPECT_FALSE(raids.send(ServletConstants::PACKET_RAIDBATTLE_REQUEST_RESCUE, {1, 2001}).fields)
        << "a rescue request changes the raids of the friends asked, not the asker's";
    EXPECT_FALSE(raids.send(ServletConstants::PACKET_RAIDBATTLE_REQUEST_TIMECRUNCH, {1}).fields) << "a quote changes nothing";
    const Told skipped = raids.send(ServletConstants::PACKET_RAIDBATTLE_EXECUTE_TIMECRUNCH);
    ASSERT_TRUE(skipped.fields) << "the skipped cool-down";
    EXPECT_EQ((*skipped.fields)[0], 1);
    EXPECT_EQ((*skipped.fields)[2], 0);

    // The boss's last 2000 HP: the raid is over.
    EXPECT_EQ(fightRaid(raids, 2000).fields, (std::vector<int64_t>{0, 0, 0, 1}));
    EXPECT_FALSE(raids.send(ServletConstants::PACKET_RAIDBATTLE_ALIVE_LIST).fields) << "the list itself tells the raids";
}

TEST(StandinRaidCountersNet, RaidsThatRanOutByTimeAreNotToldAgain)
{
    // The own boss escapes and the rescue request ends while the client counts them down itself.
    RaidCounters raids({{"raid", {{"group", 1}, {"restMs", 300}}},
                        {"rescueRaids", {{{"group", 1}, {"rescueMs", 400}}}}});
    const Told login = raids.send(ServletConstants::PACKET_INIT_AT_LOGIN);
    ASSERT_TRUE(login.fields);
    ASSERT_EQ(login.fields->size(), 5u);
    EXPECT_EQ((*login.fields)[0], 2);
    EXPECT_EQ((*login.fields)[3], 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    const Told after = raids.send(ServletConstants::PACKET_ENTER_ZONE, {1, 0, 0, 0});
    ASSERT_TRUE(after.answered);
    EXPECT_FALSE(after.fields);
}

TEST(StandinRaidCountersNet, ARescueRequestReachesAFriendOnThisServerWithItsNextReply)
{
    // The friend is the first player seen (public id 1001); the owner follows it.
    RaidCounters raids({{"raidAppear", {{"group", 1}}}, {"friends", {{{"encodedUid", 1001}, {"followState", 3}}}}});
    EXPECT_EQ(raids.send(ServletConstants::PACKET_INIT_AT_LOGIN).fields, (std::vector<int64_t>{0, 0, 0, 1}));
    raids.playAs('g');
    ASSERT_TRUE(raids.send(ServletConstants::PACKET_INIT_AT_LOGIN).answered);
    ASSERT_TRUE(winStage(raids).fields) << "the owner's boss";
    ASSERT_TRUE(raids.send(ServletConstants::PACKET_RAIDBATTLE_REQUEST_RESCUE, {1, 1001}).answered);

    // The friend's first reply after the request, a zone entry, counts the request and its hour.
    raids.playAs('e');
    const Told asked = raids.send(ServletConstants::PACKET_ENTER_ZONE, {1, 0, 0, 0});
    ASSERT_TRUE(asked.fields) << "the request that reached the friend";
    ASSERT_EQ(asked.fields->size(), 5u);
    EXPECT_EQ((*asked.fields)[0], 1);
    EXPECT_EQ((*asked.fields)[1], 0) << "no own raid";
    EXPECT_GT((*asked.fields)[4], 3590000);
    EXPECT_LE((*asked.fields)[4], 3600000);
    EXPECT_FALSE(raids.send(ServletConstants::PACKET_RAIDBATTLE_REQUEST_TIMECRUNCH, {1}).fields) << "told once";
}
