// The stand-in's missions across restarts: the counts, claimed steps and missions already listed
// stay with the player's stored state, and a new day of the player's renews the daily missions and
// tells the client their renewed progress; the mission button is marked new while a mission waits
// that no list has shown; the login names the server's time zone.
#include "support/NetHarness.h"
#include "support/TempDir.h"

#include "tav/data/DataStorage.h"
#include "tav/data/compati/MissionDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using tav::MissionDef;
using tav::ServletConstants;
using tav::Value;

const std::string DEVICE(36, 'm');
// The sample's daily mission that one login completes.
constexpr size_t LOGIN_MISSION = 3;

struct Session {
    explicit Session(const std::string& state)
        : net(json::object(), 3, state)
    {
        net.connector().setExtraResponseCallback([this](const Value& extra) { extras.push_back(extra); });
        tav::DataStorage::setUiid(DEVICE);
        net.login();
        ask(tav::StrellPacketUtil::create(ServletConstants::PACKET_INIT_AT_LOGIN));
    }

    // The reply, or none when the stand-in refused the request.
    std::optional<Value> ask(std::shared_ptr<tav::StrellPacket> packet)
    {
        const size_t before = net.standin().requests("main").size();
        std::optional<Value> reply;
        net.connector().sendRequest(std::move(packet), [&](const Value& value) { reply = value; });
        net.waitFor([&] {
            const auto log = net.standin().requests("main");
            return reply || (log.size() > before && log.back().contains("error"));
        }, 5000);
        return reply;
    }

    // The daily entry of the mission list: [progress bytes, values, new ids or null].
    Value daily()
    {
        const auto lists = ask(tav::StrellPacketUtil::create(ServletConstants::PACKET_MISSION_LIST));
        return lists && lists->isList() && lists->asList().size() == 3 ? lists->asList()[1] : Value();
    }

    bool claim(int32_t id, int32_t type)
    {
        return ask(tav::StrellPacketUtil::createWithInt(ServletConstants::PACKET_MISSION_REWARD_GET, std::vector<int32_t>{id, type}))
            .has_value();
    }

    // The renewed daily progress that came with the replies, if any came.
    std::optional<std::vector<uint8_t>> announced() const
    {
        for (const Value& extra : extras)
            if (extra.isList() && extra.asList().size() == 2 && extra.asList()[0].isText()
                && extra.asList()[0].asText() == ServletConstants::RESPONSE_EXTRA_UPDATED_DAILY_MISSION
                && extra.asList()[1].isBytes())
                return extra.asList()[1].asBytes();
        return std::nullopt;
    }

    // What the replies since the extra at `from` last told the world map's mission button: the
    // count of rewards waiting, and whether it is marked new.
    struct Button {
        int32_t waiting = 0;
        bool markedNew = false;
        bool operator==(const Button&) const = default;
    };
    std::optional<Button> button(size_t from = 0) const
    {
        std::optional<Button> told;
        for (size_t i = from; i < extras.size(); ++i) {
            if (!extras[i].isText())
                continue;
            const std::string& text = extras[i].asText();
            for (const auto& [prefix, markedNew] : {std::pair{std::string(ServletConstants::RESPONSE_EXTRA_NUM_CLEAR_MISSION), false},
                                                    std::pair{std::string(ServletConstants::RESPONSE_EXTRA_NUM_CLEAR_AND_NEW_MISSION), true}})
                if (text.rfind(prefix, 0) == 0)
                    told = Button{std::stoi(text.substr(prefix.size())), markedNew};
        }
        return told;
    }

    std::optional<int32_t> waiting() const
    {
        const auto told = button();
        return told ? std::optional<int32_t>(told->waiting) : std::nullopt;
    }

    // The login data asked again on the same session, as a client started again does.
    void loginAgain() { ask(tav::StrellPacketUtil::create(ServletConstants::PACKET_INIT_AT_LOGIN)); }

    std::optional<std::string> timeZone() const { return textExtra(ServletConstants::RESPONSE_EXTRA_SERVER_TIMEZONE); }

    // What follows the prefix in the first text extra that starts with it.
    std::optional<std::string> textExtra(const std::string& prefix) const
    {
        for (const Value& extra : extras)
            if (extra.isText() && extra.asText().rfind(prefix, 0) == 0)
                return extra.asText().substr(prefix.size());
        return std::nullopt;
    }

    strelltest::NetHarness net;
    std::vector<Value> extras;
};

struct Daily {
    uint8_t step;
    double value;
    bool listedAsNew;
};

Daily loginMission(const Value& entry)
{
    const auto& list = entry.asList();
    const bool fresh = !list[2].isNull()
        && std::count(list[2].asBytes().begin(), list[2].asBytes().end(), uint8_t(LOGIN_MISSION)) > 0;
    return {list[0].asBytes().at(LOGIN_MISSION), list[1].asList().at(LOGIN_MISSION).asNumber(), fresh};
}

} // namespace

TEST(StandinMissionNet, ClaimsAndListingsOutliveARestartAndANewDayRenewsTheDailyOnesWithTheirProgress)
{
    strelltest::TempDir dir;
    const std::string state = (dir.path() / "players.json").string();
    // What the first login tells the world map's mission button.
    int32_t waitingAtFirst = 0;
    {
        Session first(state);
        EXPECT_FALSE(first.announced()) << "the first day the server sees the player renews nothing";
        EXPECT_EQ(first.timeZone(), "JST") << "the login names the zone the deadlines' hours are in";
        waitingAtFirst = first.waiting().value_or(0);
        EXPECT_GE(waitingAtFirst, 1) << "the login's own daily mission waits among them";
        const Daily fresh = loginMission(first.daily());
        EXPECT_EQ(fresh.step, 0);
        EXPECT_EQ(fresh.value, 1) << "the login counted";
        EXPECT_TRUE(fresh.listedAsNew);
        EXPECT_TRUE(first.claim(LOGIN_MISSION, MissionDef::TYPE_DAILY));
    }
    {
        Session restarted(state);
        const Daily kept = loginMission(restarted.daily());
        EXPECT_EQ(kept.step, 1) << "the claimed step";
        EXPECT_EQ(kept.value, -1) << "every step claimed";
        EXPECT_FALSE(kept.listedAsNew) << "listed before the restart";
        EXPECT_FALSE(restarted.claim(LOGIN_MISSION, MissionDef::TYPE_DAILY)) << "claimed before the restart";
        EXPECT_FALSE(restarted.announced());
        EXPECT_EQ(restarted.waiting(), waitingAtFirst - 1) << "a client started again learns the claim";
    }
    // The player's stored day is yesterday, as after a night with the server down.
    json stored;
    std::ifstream(state) >> stored;
    ASSERT_EQ(stored["players"].size(), 1u);
    stored["players"][0]["missionDay"] = stored["players"][0]["missionDay"].get<int64_t>() - 1;
    std::ofstream(state) << stored.dump();

    Session nextDay(state);
    const auto renewed = nextDay.announced();
    ASSERT_TRUE(renewed) << "the login's reply carries the renewed daily progress";
    EXPECT_EQ(nextDay.waiting(), waitingAtFirst) << "the new day's login waits again";
    ASSERT_GT(renewed->size(), LOGIN_MISSION);
    EXPECT_EQ((*renewed)[LOGIN_MISSION], 0) << "the step claimed yesterday starts over";
    EXPECT_EQ((*renewed)[0], 255) << "no daily mission 0";
    const Daily again = loginMission(nextDay.daily());
    EXPECT_EQ(again.step, 0);
    EXPECT_EQ(again.value, 1) << "today's login alone";
    EXPECT_TRUE(nextDay.claim(LOGIN_MISSION, MissionDef::TYPE_DAILY));
}

// The mission button's mark: a mission is new to the player until a mission list has shown it, and
// a new day's daily missions are new again. The mark comes with the login and with the reply that
// finds the new day, except the list's own, which shows them.
TEST(StandinMissionNet, TheMissionButtonIsMarkedNewUntilAListHasShownEveryRunningMission)
{
    using Button = Session::Button;
    strelltest::TempDir dir;
    Session player((dir.path() / "players.json").string());
    const auto first = player.button();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->markedNew) << "a new player has seen no mission";

    size_t from = player.extras.size();
    EXPECT_TRUE(loginMission(player.daily()).listedAsNew);
    EXPECT_FALSE(player.button(from)) << "a list of the same day tells the button nothing";
    from = player.extras.size();
    player.loginAgain();
    EXPECT_EQ(player.button(from), (Button{first->waiting, false})) << "every running mission has been shown";

    const int64_t now = player.net.standin().followClock(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    constexpr int64_t DAY_MS = 24LL * 3600 * 1000;
    struct Case {
        const char* what;
        bool byLogin;
        bool markedNew;
    };
    // The first new day is found by the list itself, the second by the login before any list.
    int64_t day = now;
    for (const Case& c : {Case{"the list that finds the day shows the renewed missions", false, false},
                          Case{"the login that finds the day tells them as new", true, true}}) {
        day += DAY_MS;
        player.net.standin().followClock(day);
        from = player.extras.size();
        if (c.byLogin)
            player.loginAgain();
        const Daily renewed = loginMission(player.daily());
        EXPECT_TRUE(renewed.listedAsNew) << c.what << ": the renewed daily missions are new in the list";
        // The list of a day found before tells the button nothing, so this is the finder's.
        const auto told = player.button(from);
        ASSERT_TRUE(told) << c.what;
        EXPECT_EQ(told->markedNew, c.markedNew) << c.what;
    }
}
