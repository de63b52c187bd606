// The stand-in server as a program: where it agrees to listen, what it serves, when it stops.
#include "support/NetHarness.h"
#include "support/StandinProcess.h"
#include "support/TempDir.h"

#include "SettingsDescription.h"

#include "tav/data/DataStorage.h"
#include "tav/data/compati/BattleDeckData.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/ReceivedSystemMailData.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/RewardData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/SettingFileNames.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/data/compati/UserData.h"
#include "tav/data/compati/UserProfileData.h"
#include "tav/data/compati/ZoneDef.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <vector>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The macro is a string literal that joins the one after it at compile time, so the tests start
// the program from the build tree and need no search path.
const std::string BINARY = STRELL_BINARY_DIR "/tools/standin-server/standin-server";

// Runs the server to its end and returns its exit status. The call blocks, so each caller passes a
// --lifetime: a server that starts where it should have refused then ends by itself with another
// status and does not hang the test.
int exitStatusOf(const std::string& arguments)
{
    // The command goes through the shell, which splits the one string into separate options. The
    // server's output is thrown away, so its exit status is all a test can judge.
    const int status = std::system((BINARY + " " + arguments + " >/dev/null 2>&1").c_str());
    // A server killed by a signal has no exit status; -1 stands for that and equals none of the
    // expected 0, 1 and 2, so a crash cannot pass for a refusal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(StandinServerNet, RefusesEveryAddressButLoopback)
{
    // The list mixes private addresses, the wildcard of both IP families and a host name. Status 2
    // is distinct from the 1 of an address in use, so a server that merely failed to bind would
    // not satisfy this test.
    for (const char* address : {"10.1.2.3:8080", "192.168.0.1:8080", "0.0.0.0:8080", "[::]:8080", "example.test:8080"})
        EXPECT_EQ(exitStatusOf(std::string("--lifetime 1 --http ") + address), 2) << address;
}

TEST(StandinServerNet, ASecondServerOnAnAddressInUseRefusesToStart)
{
    // Two stand-ins sharing one port would each get some of the connections, and a client that
    // trusts one of them would fail the other's certificate now and then.
    std::random_device device;
    // Two random octets in the loopback block make it unlikely that two test runs at once pick the
    // same address on the fixed port. The range leaves out 0, 1 and the highest values.
    std::uniform_int_distribution<int> octet(2, 250);
    const std::string address = "127." + std::to_string(octet(device)) + "." + std::to_string(octet(device)) + ".9:8080";
    strelltest::StandinProcess::Options options;
    options.http = {address};
    // The first server has to stay in scope until the second has exited, for it is what occupies
    // the address.
    strelltest::StandinProcess first(options);
    EXPECT_EQ(exitStatusOf("--lifetime 1 --http " + address), 1);
}

TEST(StandinServerNet, StopsByItselfAtTheEndOfItsLifetime)
{
    const auto started = std::chrono::steady_clock::now();
    // Port 0 lets the system choose a free port, so this start cannot collide with another server.
    // Status 0 marks the end of the lifetime as an orderly stop.
    EXPECT_EQ(exitStatusOf("--lifetime 1 --http 127.0.0.1:0"), 0);
    // The bound covers the whole run, process start included, and leaves a slow machine 19 s above
    // the lifetime of 1 s. The steady clock keeps a change of the wall clock out of the measure.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

TEST(StandinServerNet, ServesStaticFilesOnlyFromInsideItsRoot)
{
    strelltest::TempDir dir;
    std::filesystem::create_directories(dir.path() / "static/setting");
    std::ofstream(dir.path() / "static/setting/setting.dat.0.en.31") << "settings";
    // This file lies beside the static root, one level up, so a single step out of the root would
    // reach it. Its text is what the refused replies are searched for.
    std::ofstream(dir.path() / "secret.txt") << "outside";
    strelltest::StandinProcess::Options options;
    // The remainder keeps the octet within 0 to 249, so any process id gives a valid address, and
    // test processes running side by side mostly get different ones. The client below has to build
    // the same address and port.
    options.http = {"127.203." + std::to_string(getpid() % 250) + ".1:18931"};
    options.staticRoot = (dir.path() / "static").string();
    options.workDirectory = dir.str();
    strelltest::StandinProcess standin(options);

    httplib::Client client("127.203." + std::to_string(getpid() % 250) + ".1", 18931);
    client.set_connection_timeout(5);
    auto found = client.Get("/pelm/static/setting/setting.dat.0.en.31");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->status, 200);
    EXPECT_EQ(found->body, "settings");
    // The paths try a plain step up, a step up after going down (setting/.. is the root again, the
    // second .. leaves it), a percent-encoded step up, an empty path segment and a file that does
    // not exist.
    for (const char* bad : {"/pelm/static/../secret.txt", "/pelm/static/setting/../../secret.txt", "/pelm/static/%2e%2e/secret.txt",
                            "/pelm/static/setting//x", "/pelm/static/missing.png"}) {
        auto refused = client.Get(bad);
        // The server has to answer a bad path, not drop the connection. Status and body are then
        // checked apart, so a reply that carried the outside file under an error status would fail
        // too.
        ASSERT_TRUE(refused) << bad;
        EXPECT_NE(refused->status, 200) << bad;
        EXPECT_EQ(refused->body.find("outside"), std::string::npos) << bad;
    }
}

// A held reply waits for the clock a play tells, not for real time: it stays back however long
// the wall runs, is counted as held while the time told is short of its end, and goes the moment
// the time reaches it; the requests the rule skips or is done with are answered at once.
TEST(StandinServerNet, AHeldReplyGoesOnceTheToldClockHasMovedOnByItsTime)
{
    using tav::ServletConstants;
    // With skip 1 and times 1 the rule passes the first garage request, holds the second for 1500
    // ms and is used up by the third. The three sends below depend on exactly this order.
    const nlohmann::json scenario = {
        {"faults", {{{"packet", ServletConstants::PACKET_ENTER_GARAGE}, {"action", "hold"}, {"ms", 1500}, {"skip", 1}, {"times", 1}}}}};
    strelltest::NetHarness net(scenario);
    tav::DataStorage::setUiid(std::string(36, 'h'));
    net.login();
    // The later told times are offsets from this returned value. They must only rise, since
    // telling start + 1500 releases the reply and leaves nothing to check at an earlier time.
    const int64_t start = net.standin().followClock(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    // The flag is shared between the caller and the callback, so it stays valid for whichever of
    // the two lives longer. That matters for a reply that is held back while the test goes on.
    auto send = [&net] {
        auto answered = std::make_shared<bool>(false);
        net.connector().sendRequest(tav::StrellPacketUtil::create(ServletConstants::PACKET_ENTER_GARAGE),
                                    [answered](const tav::Value&) { *answered = true; });
        return answered;
    };

    // The capture runs send() once, when the lambda is made. Inside the body it would run at each
    // poll, and the extra requests would use up the rule's skip and its one hold.
    EXPECT_TRUE(net.waitFor([answered = send()] { return *answered; })) << "the first request is skipped";
    EXPECT_EQ(net.standin().heldReplies(start), 0);

    const auto held = send();
    // Waiting for the count proves that the request has reached the server while the told time is
    // still start. Its hold therefore ends at start + 1500, which the next checks rely on.
    ASSERT_TRUE(net.waitFor([&] { return net.standin().heldReplies(start) == 1; }, 5000)) << "the second is held";
    net.settle(500);
    EXPECT_FALSE(*held) << "real time alone does not let it go";
    EXPECT_EQ(net.standin().heldReplies(start + 1499), 1) << "a millisecond short of its end";
    // A reply let go too early would still need a moment to travel, so the flag is read only after
    // this pause.
    net.settle(300);
    EXPECT_FALSE(*held);
    // The count drops with the told time itself, but the reply reaches the client a little later,
    // hence the exact check here and the wait after it.
    EXPECT_EQ(net.standin().heldReplies(start + 1500), 0) << "it leaves the count as the time reaches its end";
    EXPECT_TRUE(net.waitFor([&] { return *held; }, 5000));

    const auto after = send();
    EXPECT_TRUE(net.waitFor([&] { return *after; })) << "the rule held one reply only";
    const auto log = net.standin().requests("main");
    ASSERT_GE(log.size(), 3u);
    // Only the held request's log line has a "fault" entry; the one skipped before it and the one
    // sent after the rule was used up are logged without it.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const nlohmann::json& line) { return line.contains("fault"); }), 1);
}

namespace {

// The player the stand-in gives to the login of this device id.
std::shared_ptr<tav::UserData> loggedIn(strelltest::NetHarness& net, const std::string& uiid)
{
    // The device id is process-wide state and must be set before login() opens the session.
    // Calling this helper with another id therefore also switches the player for whom later
    // requests of the same harness are sent.
    tav::DataStorage::setUiid(uiid);
    net.login();
    std::optional<tav::Value> reply;
    net.connector().sendRequest(tav::StrellPacketUtil::create(tav::ServletConstants::PACKET_INIT_AT_LOGIN),
                                [&](const tav::Value& value) { reply = value; });
    // Null means no answer came in time, so callers check the pointer before they read the player.
    if (!net.waitFor([&] { return reply.has_value(); }))
        return nullptr;
    return reply->asList().at(0).recordAs<tav::UserData>();
}

} // namespace

TEST(StandinServerNet, EachDeviceIsOnePlayerOfTheModelAcrossLogins)
{
    strelltest::NetHarness net(nlohmann::json{{"player", {{"playerName", "Ace"}}}});
    const std::string first(36, 'a');
    const std::string second(36, 'b');
    // The third login repeats the first device after another one came between. It has to get
    // number 1 back, not a new 3, which shows that the id picks the player and not the order of
    // logins.
    for (const auto& [uiid, uid] : std::vector<std::pair<std::string, int32_t>>{{first, 1}, {second, 2}, {first, 1}}) {
        const auto player = loggedIn(net, uiid);
        ASSERT_TRUE(player);
        EXPECT_EQ(player->uid, uid);
        EXPECT_EQ(player->encodedUid, 1000 + uid);
        EXPECT_EQ(player->playerName, "Ace");
    }
    const auto logins = net.standin().requests("main");
    // Each round logs one main packet, the INIT_AT_LOGIN; opening the session with login() adds no
    // line to this log.
    ASSERT_EQ(logins.size(), 3u);
}

namespace {

// A device id the stand-in hands out, as a fresh install asks for one.
std::string issuedUiid(strelltest::NetHarness& net)
{
    std::optional<std::string> uiid;
    net.connector().generateUiid([&](const std::string& value) { uiid = value; }, 0);
    // An empty string stands for no answer in time, and callers assert that the id is not empty
    // before they log in with it.
    return net.waitFor([&] { return uiid.has_value(); }) ? *uiid : std::string();
}

std::vector<int32_t> roboIdsOf(const tav::UserData& player)
{
    std::vector<int32_t> ids;
    // The walk starts at key 1 and stops at the first key not found. With keys 1, 2 and 4 it would
    // return two ids while the map holds three, so comparing the two sizes reveals a gap.
    for (int32_t key = 1; const auto* robo = player.roboMap.find(key); ++key)
        ids.push_back((*robo)->roboId);
    return ids;
}

} // namespace

TEST(StandinServerNet, ANewPlayerStartsWithTheStarterRobosAndAReturningOneWithItsCollection)
{
    // Robo ids in the order of their keys: key 1 holds robo 10, key 4 holds robo 70.
    const std::vector<int32_t> starter = {10, 40, 140, 70};
    struct Case {
        const char* what;
        nlohmann::json scenario;
        bool fresh;
        size_t robos;
        // Decks list robo keys, not robo ids, with 0 for an empty slot. Four robos leave a new
        // player only keys 1 to 4 for both decks, while the collection's second deck takes keys 5
        // to 8.
        std::vector<int32_t> deckB;
    };
    const std::vector<Case> cases = {
        {"a new player", nlohmann::json::object(), true, 4, {1, 2, 3, 4, 0, 0, 0, 0}},
        {"a returning player", nlohmann::json::object(), false, 48, {5, 6, 7, 8, 0, 0, 0, 0}},
        {"a new player of a scenario that holds the collection", {{"newPlayerRobos", "collection"}}, true, 48,
         {5, 6, 7, 8, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        strelltest::NetHarness net(c.scenario);
        // What makes a player new is an id the server handed out itself. An id it never issued,
        // such as the repeated letter, is taken for a returning player with the collection.
        const std::string uiid = c.fresh ? issuedUiid(net) : std::string(36, 'e');
        ASSERT_FALSE(uiid.empty()) << c.what;
        const auto player = loggedIn(net, uiid);
        ASSERT_TRUE(player) << c.what;
        EXPECT_EQ(player->playerName.empty(), c.fresh) << c.what;
        EXPECT_EQ(player->guildID, -1) << c.what << ": in no guild";
        EXPECT_EQ(player->guildPosition, -1) << c.what;
        const auto ids = roboIdsOf(*player);
        EXPECT_EQ(player->roboMap.size(), c.robos) << c.what;
        EXPECT_EQ(ids.size(), c.robos) << c.what << ": the keys run from 1 without a gap";
        // The ids are compared only for the four starter robos; for the collection just the number
        // and the unbroken keys are checked.
        if (c.robos == starter.size())
            EXPECT_EQ(ids, starter) << c.what;
        ASSERT_TRUE(player->decks && player->decks->size() >= 2) << c.what;
        EXPECT_EQ((*player->decks)[0]->robos, (std::vector<int32_t>{1, 2, 3, 4, 0, 0, 0, 0})) << c.what;
        EXPECT_EQ((*player->decks)[1]->robos, c.deckB) << c.what;
    }
}

TEST(StandinServerNet, ANewPlayerPlaysInTheLanguageItsDeviceLogsInWithUnlessTheScenarioNamesOne)
{
    // The first two rows differ only in the login's language and the record follows it. In the
    // third the device logs in with "en" but the scenario's "ko" wins.
    const struct {
        const char* loginLocale;
        nlohmann::json scenario;
        const char* recordLocale;
    } cases[] = {
        {"en", nlohmann::json::object(), "en"},
        {"ja", nlohmann::json::object(), "ja"},
        {"en", {{"player", {{"locale", "ko"}}}}, "ko"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loginLocale);
        strelltest::NetHarness net(c.scenario);
        // The locale has to be set before the id is requested and the login sent, because the new
        // player's record takes its language from the device at that point.
        net.shell->locale = c.loginLocale;
        const std::string uiid = issuedUiid(net);
        ASSERT_FALSE(uiid.empty());
        const auto player = loggedIn(net, uiid);
        ASSERT_TRUE(player);
        EXPECT_EQ(player->locale, c.recordLocale);
    }
}

TEST(StandinServerNet, TheLoginNamesTheSettingsVersionTheStaticFilesServe)
{
    strelltest::NetHarness net;
    std::optional<int> version;
    net.connector().login([&](int v) { version = v; }, "vendor-id");
    ASSERT_TRUE(net.waitFor([&] { return version.has_value(); }));
    // The expected version is read from the sample's own settings description, so the test follows
    // a new version without an edit.
    const auto description =
        strelltools::SettingsDescription::load(std::filesystem::path(STRELL_SOURCE_DIR) / "data" / "settings");
    const auto* packaged = description.find(tav::SettingFileNames::PACKAGED_HOME);
    ASSERT_TRUE(packaged);
    EXPECT_EQ(*version, packaged->def->version) << "a client that holds the sample's settings downloads none";
    // A client with other settings would fetch the file named for this version, so that file has
    // to exist among the static ones.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(STRELL_STATIC_DIR) / tav::SettingFileNames::forVersion(*version)));
}

TEST(StandinServerNet, ThePlayersKeptInTheStateFileComeBackAfterARestartAndABrokenFileStopsTheStart)
{
    // The directory is declared before both servers, so it is destroyed after them and the state
    // file outlives the restart.
    strelltest::TempDir dir;
    const std::string state = (dir.path() / "players.json").string();
    const std::string first(36, 'c');
    {
        // The inner block ends the first server before the second opens the same file. The unusual
        // name and the 1234 coins come from this scenario alone, so finding them again later
        // proves they were read from the file.
        strelltest::NetHarness net(nlohmann::json{{"player", {{"playerName", "Ace"}, {"money", 1234}}}}, 3, state);
        const auto player = loggedIn(net, first);
        ASSERT_TRUE(player);
        EXPECT_EQ(player->playerName, "Ace");
    }
    {
        // Without the scenario, a server that forgot its players would make a new "Pilot".
        strelltest::NetHarness net(nlohmann::json::object(), 3, state);
        const auto again = loggedIn(net, first);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->uid, 1);
        EXPECT_EQ(again->playerName, "Ace");
        EXPECT_EQ(again->money, 1234);
        const auto second = loggedIn(net, std::string(36, 'd'));
        ASSERT_TRUE(second);
        // If only the players were kept and not the counter, this new device could be given number
        // 1 a second time.
        EXPECT_EQ(second->uid, 2) << "the next player's number is kept too";
    }
    // The text is valid JSON but its player has nothing besides a number. The stream is a
    // temporary, so the file is written and closed before the server starts on the next line.
    std::ofstream(state) << "{\"players\": [{\"uid\": 1}]}";
    // The lifetime matters only if the server accepts the file: it would then end with 0 after 5 s
    // and fail the comparison with 1.
    EXPECT_EQ(exitStatusOf("--http 127.0.0.1:0 --lifetime 5 --state " + state), 1);
}

namespace {

// Whether the arrival's daily-present reply of this login holds a present.
std::optional<bool> presentGiven(strelltest::NetHarness& net, const std::string& uiid)
{
    // Each call is a complete arrival: a login, then the daily-present request. An exchange that
    // fails gives an empty optional, which equals neither true nor false, so it fails the caller's
    // comparison whichever answer was expected.
    if (!loggedIn(net, uiid))
        return std::nullopt;
    std::optional<tav::Value> reply;
    net.connector().sendRequest(tav::StrellPacketUtil::create(tav::ServletConstants::PACKET_DAILY_PRESENT),
                                [&](const tav::Value& value) { reply = value; });
    if (!net.waitFor([&] { return reply.has_value(); }) || !reply->isList() || reply->asList().empty())
        return std::nullopt;
    // The reply always has its list; a null first element is how it says that there is no present
    // today.
    return !reply->asList()[0].isNull();
}

} // namespace

TEST(StandinServerNet, TodaysLoginPresentComesOnceADayAcrossLoginsAndRestarts)
{
    strelltest::TempDir dir;
    const std::string state = (dir.path() / "players.json").string();
    const std::string device(36, 'e');
    {
        strelltest::NetHarness net(nlohmann::json::object(), 3, state);
        EXPECT_EQ(presentGiven(net, device), true) << "the first login of the day";
        EXPECT_EQ(presentGiven(net, device), false) << "a second login the same day";
        EXPECT_EQ(presentGiven(net, std::string(36, 'f')), true) << "another player's day is its own";
    }
    // The first server ended with the block above, so this one knows of the day's present only
    // through the state file.
    strelltest::NetHarness net(nlohmann::json::object(), 3, state);
    EXPECT_EQ(presentGiven(net, device), false) << "a restarted server remembers today's present";
}

namespace {

// The codes of the stand-in's answers to the packets of that type, in order.
std::vector<int> answerCodes(strelltest::NetHarness& net, int32_t type)
{
    std::vector<int> codes;
    for (const auto& request : net.standin().requests("main"))
        if (request.contains("packet") && request["packet"]["type"] == type)
            codes.push_back(request.value("code", 0));
    return codes;
}

void useStamina(strelltest::NetHarness& net)
{
    bool answered = false;
    net.connector().sendRequest(tav::StrellPacketUtil::create(tav::ServletConstants::PACKET_USE_STAMINA),
                                [&](const tav::Value&) { answered = true; });
    // Either outcome ends the wait, an answer or the dialog a refusal brings up. Nothing is
    // returned, so callers read the result from the server's log or from the player's next login.
    net.waitFor([&] { return answered || net.dialog->showing(); });
}

nlohmann::json staminaScenario(int32_t stamina, const nlohmann::json& battle)
{
    // The cap is 30 and the timer starts at -1, meaning no charge is running. A timer found
    // running later was therefore started by the payment.
    nlohmann::json scenario = {{"player", {{"stamina", {{"currentValue", stamina}, {"maxChargeableValue", 30},
                                                                          {"nextChargeTimeRest", -1}}}}}};
    // A null battle leaves the key out, so the player has no entered battle to pay for.
    if (!battle.is_null())
        scenario["battle"] = battle;
    return scenario;
}

} // namespace

TEST(StandinServerNet, TheEnteredBattlesStaminaIsTakenOnceAndItsChargeStarts)
{
    // Zone 2's first campaign costs 3; with the robo-drop boost zone 8's costs 12 instead of 8.
    struct Case {
        nlohmann::json battle;
        int32_t left;
    };
    // All three start from 20: zone 2 leaves 20 - 3 = 17, the boosted zone 8 leaves 20 - 12 = 8,
    // and the last scenario names its cost of 10 directly and leaves 10.
    for (const Case& c : {Case{{{"zone", 2}, {"campaign", 0}}, 17}, Case{{{"zone", 8}, {"campaign", 0}, {"boost", true}}, 8},
                          Case{{{"stamina", 10}}, 10}}) {
        strelltest::NetHarness net(staminaScenario(20, c.battle));
        tav::DataStorage::setUiid(std::string(36, 'c'));
        net.login();
        useStamina(net);
        const auto player = loggedIn(net, std::string(36, 'c'));
        ASSERT_TRUE(player) << c.battle.dump();
        EXPECT_EQ(player->stamina->currentValue, c.left) << c.battle.dump();
        // The charge runs from the payment: the next login reads its rest less the time since.
        EXPECT_GT(player->stamina->nextChargeTimeRest, 170000) << c.battle.dump();
        // One point takes 180 s to charge, so the rest can be no more than 180000 ms. The lower
        // bound allows 10 s of real time between the payment and this login.
        EXPECT_LE(player->stamina->nextChargeTimeRest, 180000) << c.battle.dump();
        // Comparing the whole list also proves that just one request was sent and that it was
        // accepted.
        EXPECT_EQ(answerCodes(net, tav::ServletConstants::PACKET_USE_STAMINA),
                  std::vector<int>{tav::ServletConstants::RESPONSE_ENCRYPTED_WITH_SEQUENCE});
    }
}

TEST(StandinServerNet, TheDailyPresentTellsTheStaminaChargedToNow)
{
    // 20 of 30, three paid for zone 2, then 200 s on the game clock: one point back and 160 s to
    // the next, which is what the client counts down from on the world map.
    strelltest::NetHarness net(staminaScenario(20, {{"zone", 2}, {"campaign", 0}}));
    // The returned time is the base for the later step. The exact rest checked below needs the
    // payment to fall at this very time, so the clock has to be taken over before the login.
    const int64_t paidAt = net.standin().followClock(0);
    tav::DataStorage::setUiid(std::string(36, 'c'));
    net.login();
    useStamina(net);
    net.standin().followClock(paidAt + 200'000);
    std::optional<tav::Value> reply;
    net.connector().sendRequest(tav::StrellPacketUtil::create(tav::ServletConstants::PACKET_DAILY_PRESENT),
                                [&](const tav::Value& value) { reply = value; });
    ASSERT_TRUE(net.waitFor([&] { return reply.has_value(); }));
    ASSERT_TRUE(reply->isList() && reply->asList().size() > 2);
    const auto stamina = reply->asList()[2].recordAs<tav::StaminaData>();
    ASSERT_TRUE(stamina);
    // Paying 3 leaves 17. Of the 200 s, 180 charge one point and make 18, and the other 20 count
    // towards the next, which leaves 180 - 20 = 160 s.
    EXPECT_EQ(stamina->currentValue, 18);
    EXPECT_EQ(stamina->nextChargeTimeRest, 160000);
}

TEST(StandinServerNet, AStaminaAtOrAboveItsCapRunsNoCharge)
{
    // What a scenario left in the timer does not matter once the stamina is full.
    for (const nlohmann::json& stamina :
         {nlohmann::json(), nlohmann::json{{"currentValue", 30}, {"maxChargeableValue", 30}, {"nextChargeTimeRest", 180000}},
          nlohmann::json{{"currentValue", 40}, {"maxChargeableValue", 30}, {"nextChargeTimeRest", 50000}}}) {
        nlohmann::json scenario = nlohmann::json::object();
        // The null case leaves the player's stamina to the server's default, which has to be full
        // as well for the check to hold.
        if (!stamina.is_null())
            scenario["player"]["stamina"] = stamina;
        strelltest::NetHarness net(scenario);
        const auto player = loggedIn(net, std::string(36, 'd'));
        ASSERT_TRUE(player && player->stamina) << stamina.dump();
        // The scenario's timers of 180000 and 50000 ms must both be dropped: at 30 of 30 and at 40
        // of 30 there is nothing to charge, and -1 says so.
        EXPECT_EQ(player->stamina->nextChargeTimeRest, -1) << stamina.dump();
    }
}

TEST(StandinServerNet, UseStaminaIsRefusedWhenShortWithoutABattleAndForABattlePaidBefore)
{
    struct Case {
        const char* name;
        int32_t stamina;
        nlohmann::json battle;
        int sends;
    };
    // Short means 2 held against zone 2's cost of 3. In the last case the first request is
    // accepted and the second refused, so only the last code is compared. The null pointer becomes
    // a null battle.
    for (const Case& c : {Case{"short", 2, {{"zone", 2}, {"campaign", 0}}, 1}, Case{"no battle entered", 20, nullptr, 1},
                          Case{"paid before", 20, {{"zone", 2}, {"campaign", 0}}, 2}}) {
        strelltest::NetHarness net(staminaScenario(c.stamina, c.battle));
        tav::DataStorage::setUiid(std::string(36, 'd'));
        net.login();
        for (int i = 0; i < c.sends; ++i)
            useStamina(net);
        const auto codes = answerCodes(net, tav::ServletConstants::PACKET_USE_STAMINA);
        // The count shows that each request reached the server, so the last code belongs to the
        // last send.
        ASSERT_EQ(codes.size(), size_t(c.sends)) << c.name;
        EXPECT_EQ(codes.back(), tav::ServletConstants::RESPONSE_INVALID_REQUEST) << c.name;
    }
}

namespace {

// The reply to one packet of the logged-in player.
std::optional<tav::Value> ask(strelltest::NetHarness& net, int32_t packet, std::vector<int32_t> ints)
{
    std::optional<tav::Value> reply;
    net.connector().sendRequest(tav::StrellPacketUtil::createWithInt(packet, std::move(ints)),
                                [&](const tav::Value& value) { reply = value; });
    // The wait's result is dropped because an empty optional already says that no answer came. A
    // refused request does not call the callback and would cost the full 5 s here, so tests that
    // expect a refusal send the packet themselves and read the log.
    net.waitFor([&] { return reply.has_value(); }, 5000);
    return reply;
}

} // namespace

TEST(StandinServerNet, TheWorldMapsPacketsAreDecidedFromThePlayersHoldings)
{
    using tav::ServletConstants;
    strelltest::NetHarness net;
    const auto player = loggedIn(net, std::string(36, 'w'));
    ASSERT_TRUE(player);
    // These three defaults are the base for the sums below: 30 stamina before the entry, 3000
    // coins before the purchase and a collection of 48 robos.
    EXPECT_EQ(player->stamina->currentValue, 30);
    EXPECT_EQ(player->money, 3000);
    EXPECT_EQ(player->roboMap.size(), 48u);

    const auto zone = ask(net, ServletConstants::PACKET_GET_ZONE, {1});
    ASSERT_TRUE(zone && zone->recordAs<tav::ZoneDef>());
    EXPECT_EQ(zone->recordAs<tav::ZoneDef>()->campaigns->size(), 2u);

    // Zone 1's second campaign costs 5.
    const auto entered = ask(net, ServletConstants::PACKET_ENTER_ZONE, {1, 1, 0, 0});
    ASSERT_TRUE(entered && entered->isList());
    const auto deck = entered->asList().at(0).recordAs<tav::BattleDeckData>();
    ASSERT_TRUE(deck);
    // The deck has four robos, but only three are dealt. The indices checked after it point into
    // this list and may repeat, so six of them can refer to three robos.
    EXPECT_EQ(deck->robos->size(), 3u) << "the deck's capacity before any zone is cleared";
    EXPECT_EQ(deck->robos->at(0)->uniqueKey, 1) << "the leader first";
    EXPECT_EQ(deck->roboIndices->size(), 6u) << "each robo as often as it appears";
    EXPECT_TRUE(entered->asList().at(1).isNull()) << "no friends, no supporter";

    // The entry pays the stamina; the battle's start then takes nothing more, and starts only once.
    const int32_t paid = loggedIn(net, std::string(36, 'w'))->stamina->currentValue;
    // 30 less the campaign's 5. The value is kept because the first battle start after it is
    // accepted and yet must not change it.
    EXPECT_EQ(paid, 25);
    useStamina(net);
    EXPECT_EQ(loggedIn(net, std::string(36, 'w'))->stamina->currentValue, paid);
    useStamina(net);
    EXPECT_EQ(answerCodes(net, ServletConstants::PACKET_USE_STAMINA),
              (std::vector<int>{ServletConstants::RESPONSE_ENCRYPTED_WITH_SEQUENCE, ServletConstants::RESPONSE_INVALID_REQUEST}));

    const auto bought = ask(net, ServletConstants::PACKET_BUY_BATTLEITEM, {1});
    ASSERT_TRUE(bought && bought->isList());
    const auto item = bought->asList().at(0).asList().at(0).recordAs<tav::ItemParam>();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->kind, tav::ItemParam::KIND_BATTLE);
    EXPECT_EQ(item->num, 1);
    const auto after = loggedIn(net, std::string(36, 'w'));
    // The item costs 500 coins, 3000 - 500 = 2500. The battle item list is indexed by item id, so
    // position 1 is the item just bought.
    EXPECT_EQ(after->money, 2500);
    EXPECT_EQ(after->battleItems->at(1), 1);

    // A zone whose predecessor is not cleared is refused.
    std::optional<tav::Value> refused;
    net.connector().sendRequest(tav::StrellPacketUtil::createWithInt(ServletConstants::PACKET_ENTER_ZONE, std::vector<int32_t>{2, 0, 0, 0}),
                                [&](const tav::Value& value) { refused = value; });
    // A refusal is seen in the server's log, so the wait is for a last line with an error and not
    // for the callback, which must stay uncalled.
    ASSERT_TRUE(net.waitFor([&] {
        const auto log = net.standin().requests("main");
        return !log.empty() && log.back().contains("error");
    }, 5000));
    EXPECT_EQ(net.standin().requests("main").back()["error"], "zone 2 is locked");
    EXPECT_FALSE(refused);
}

namespace {

nlohmann::json holdingsScenario(int32_t chargeMetal = 0)
{
    // The list is indexed by item id: 3 of item 1, 1 of item 2 and 5 of item 3. Free currency is
    // set to 0, so chargeMetal is all the premium currency the player can spend.
    return {{"player", {{"battleItems", {0, 3, 1, 5}}, {"chargeMetal", chargeMetal}, {"freeMetal", 0}}}};
}

// The error the stand-in logged for the last main request, once one of that packet is logged;
// empty when it was answered.
std::string lastError(strelltest::NetHarness& net, int32_t type)
{
    // The wait ends as soon as the last line has the given type, so a packet of another type has
    // to be logged between two of the same type. Otherwise the older line would be read as the
    // answer to the new request.
    net.waitFor([&] {
        const auto log = net.standin().requests("main");
        return !log.empty() && log.back().contains("packet") && log.back()["packet"]["type"] == type;
    }, 5000);
    const auto log = net.standin().requests("main");
    return !log.empty() && log.back().contains("error") ? log.back()["error"].get<std::string>() : "";
}

// The coins among a won stage's prizes.
int32_t prizeCoins(const tav::RewardData& reward)
{
    int32_t coins = 0;
    if (reward.items)
        for (const auto& item : *reward.items)
            if (item && item->kind == tav::ItemParam::KIND_MONEY)
                coins += item->id;
    return coins;
}

} // namespace

TEST(StandinServerNet, AStageFinishIsCheckedAgainstTheEntryAndTheHoldingsOnceAndRewardedFromTheZone)
{
    using tav::ServletConstants;
    struct Case {
        // The values are the result (1 won, 0 lost, -1 given up), the items used, the clear time
        // in ms and then the escape enemies caught. The item field gives item n four bits from bit
        // 4n: 0x40 is 4 of item 1, 0x200 is 2 of item 2, and 0x1 lies below item 1's bits.
        std::vector<int32_t> ints;
        // A part of the expected error text. Matching it shows that the intended check refused the
        // finish and not an earlier one.
        const char* refusal;
    };
    // Zone 1's stage has no escape enemies; three uses of each item are allowed, three missiles
    // and one replace held.
    const Case refused[] = {
        {{2, 0, 1000}, "result 2"},
        {{1, 0x40, 1000}, "4 of item 1"},
        {{1, 0x200, 1000}, "2 of item 2"},
        {{1, 0x1, 1000}, "fields outside"},
        {{1, 0, -1}, "clear time"},
        {{1, 0, 1000, 0}, "escape id 0"},
        {{-1, 0, 5}, "give-up carries 3"},
    };
    for (const Case& c : refused) {
        // Each bad finish gets its own server and a newly entered battle, so no case can be
        // refused for what an earlier one left behind.
        strelltest::NetHarness net(holdingsScenario());
        ASSERT_TRUE(loggedIn(net, std::string(36, 'f')));
        ASSERT_TRUE(ask(net, ServletConstants::PACKET_ENTER_ZONE, {1, 0, 0, 0}));
        net.connector().sendRequest(tav::StrellPacketUtil::createWithInt(ServletConstants::PACKET_FINISH_ZONE, c.ints),
                                    [](const tav::Value&) { });
        const std::string error = lastError(net, ServletConstants::PACKET_FINISH_ZONE);
        EXPECT_NE(error.find(c.refusal), std::string::npos) << c.refusal << ": " << error;
    }

    strelltest::NetHarness net(holdingsScenario());
    ASSERT_TRUE(loggedIn(net, std::string(36, 'f')));
    ASSERT_TRUE(ask(net, ServletConstants::PACKET_ENTER_ZONE, {1, 0, 0, 0}));
    // Missile twice and time stop once, cleared in 30 s.
    const auto reply = ask(net, ServletConstants::PACKET_FINISH_ZONE, {1, 0x1020, 30000});
    ASSERT_TRUE(reply && reply->isList());
    const auto reward = reply->asList().at(0).recordAs<tav::RewardData>();
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->money, 225) << "150 at the rate of rank A, 150 %";
    // The same 150 % applies to the experience: 40 becomes 60.
    EXPECT_EQ(reward->exp, 60);
    EXPECT_EQ(reward->rankPoint, 10);
    EXPECT_EQ(reward->clearRankId, 0) << "30 s is within the first rank's 60";
    const auto after = loggedIn(net, std::string(36, 'f'));
    EXPECT_EQ(after->money, 3000 + 225 + prizeCoins(*reward));
    EXPECT_EQ(after->battleItems->at(1), 1);
    EXPECT_EQ(after->battleItems->at(3), 4);
    // The list has one entry per main zone, and the lowest bit of an entry stands for the zone's
    // first campaign.
    EXPECT_EQ(after->mainZoneClearFlags->at(0) & 1, 1);
    // The same valid win once more. The login in between put another packet last in the log, so
    // lastError waits for this finish and does not read the first one.
    net.connector().sendRequest(
        tav::StrellPacketUtil::createWithInt(ServletConstants::PACKET_FINISH_ZONE, std::vector<int32_t>{1, 0, 30000}),
        [](const tav::Value&) { });
    EXPECT_NE(lastError(net, ServletConstants::PACKET_FINISH_ZONE).find("finished before"), std::string::npos)
        << "one finish per battle";
}

TEST(StandinServerNet, AStagesMoneyAndExperienceArePaidAtTheRewardRateTheScreensShow)
{
    using tav::ServletConstants;
    // Zone 1's first campaign: 150 coins and 40 experience, rank A within 60 s (+50 %), B within
    // 120 s (+20 %), C after. Zone 2's time attack adds 30 % of its own and has no ranks.
    const auto event = [](int32_t type, std::vector<int32_t> params) {
        // The parameters are the zone for type 6 or the planet for type 7, then the campaign with
        // -1 for any, then the percentage added.
        return nlohmann::json{{"eventType", type}, {"eventParam", params}};
    };
    struct Case {
        const char* what;
        std::vector<int32_t> zone;
        int32_t clearMs;
        nlohmann::json events;
        int32_t money;
        int32_t exp;
    };
    // Bonuses are added up before they apply: rank A with the zone event pays 100 + 50 + 30 = 180
    // %, so 150 coins become 270, not the 292 that multiplying would give. Fractions are cut off:
    // 125 % of 150 is 187.5 and pays 187.
    const Case cases[] = {
        {"rank A", {1, 0}, 30000, nlohmann::json::array(), 225, 60},
        {"rank B", {1, 0}, 90000, nlohmann::json::array(), 180, 48},
        {"rank C", {1, 0}, 200000, nlohmann::json::array(), 150, 40},
        {"rank A and a zone event", {1, 0}, 30000, {event(6, {1, 0, 30})}, 270, 72},
        {"rank C and a planet event for any campaign", {1, 0}, 200000, {event(7, {1, -1, 25})}, 187, 50},
        {"events of another campaign and planet", {1, 0}, 200000, {event(6, {1, 1, 30}), event(7, {2, -1, 25})}, 150, 40},
        {"an event that has ended", {1, 0}, 200000, {{{"eventType", 6}, {"eventParam", {1, 0, 30}}, {"finishTime", 1000}}}, 150, 40},
        {"the campaign's own bonus", {2, 1}, 30000, nlohmann::json::array(), 195, 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json scenario = holdingsScenario();
        // Both zones are marked as cleared on their first campaign, which opens zone 2 and its
        // second campaign for the last case.
        scenario["player"]["mainZoneClearFlags"] = {1, 1};
        scenario["events"] = c.events;
        strelltest::NetHarness net(scenario);
        ASSERT_TRUE(loggedIn(net, std::string(36, 'f')));
        ASSERT_TRUE(ask(net, ServletConstants::PACKET_ENTER_ZONE, {c.zone[0], c.zone[1], 0, 0}));
        const auto reply = ask(net, ServletConstants::PACKET_FINISH_ZONE, {1, 0, c.clearMs});
        ASSERT_TRUE(reply && reply->isList());
        const auto reward = reply->asList().at(0).recordAs<tav::RewardData>();
        ASSERT_TRUE(reward);
        EXPECT_EQ(reward->money, c.money);
        EXPECT_EQ(reward->exp, c.exp);
        // The purse is checked as well as the reward, because the reply could announce one sum and
        // the server book another. Coins among the drops are random and are added from the reply
        // itself.
        EXPECT_EQ(loggedIn(net, std::string(36, 'f'))->money, 3000 + c.money + prizeCoins(*reward));
    }
}

TEST(StandinServerNet, AStagesRankPointsPayForTheRankUpTheyReachAsTheClientSettlesThem)
{
    using tav::ServletConstants;
    // Zone 1's first campaign gives 10 rank points; rank 1 needs 150 for rank 2, rank 2 200 for
    // rank 3, and rank 50 is the top, which keeps no points.
    struct Case {
        const char* what;
        int32_t rank;
        int32_t points;
        int32_t rankAfter;
        int32_t pointsAfter;
    };
    // With 10 points gained, 140 + 10 meets the need of 150 exactly and leaves 0, while 195 + 10 =
    // 205 pays 200 and keeps 5. At rank 50 the points are not kept.
    const Case cases[] = {
        {"short of the next rank", 1, 100, 1, 110},
        {"exactly the need", 1, 140, 2, 0},
        {"past it, the rest kept", 2, 195, 3, 5},
        {"at the top", 50, 0, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json scenario = holdingsScenario();
        scenario["player"]["playerRank"] = c.rank;
        scenario["player"]["rankPoint"] = c.points;
        strelltest::NetHarness net(scenario);
        ASSERT_TRUE(loggedIn(net, std::string(36, 'f')));
        ASSERT_TRUE(ask(net, ServletConstants::PACKET_ENTER_ZONE, {1, 0, 0, 0}));
        const auto reply = ask(net, ServletConstants::PACKET_FINISH_ZONE, {1, 0, 30000});
        ASSERT_TRUE(reply && reply->isList());
        // The reward names the full 10 points in all cases, even at the top rank where the player
        // keeps none.
        EXPECT_EQ(reply->asList().at(0).recordAs<tav::RewardData>()->rankPoint, 10);
        const auto after = loggedIn(net, std::string(36, 'f'));
        ASSERT_TRUE(after);
        EXPECT_EQ(after->playerRank, c.rankAfter);
        EXPECT_EQ(after->rankPoint, c.pointsAfter);
    }
}

namespace {

// One won stage of the logged-in player: entered, cleared in 30 s with the escape enemies named
// caught, the reward of its reply.
std::shared_ptr<tav::RewardData> wonStage(strelltest::NetHarness& net, int32_t zone, int32_t campaign,
                                          std::vector<int32_t> caught = {})
{
    using tav::ServletConstants;
    if (!ask(net, ServletConstants::PACKET_ENTER_ZONE, {zone, campaign, 0, 0}))
        return nullptr;
    std::vector<int32_t> ints{1, 0, 30000};
    // The escape ids follow the three fixed values directly, with no count before them.
    ints.insert(ints.end(), caught.begin(), caught.end());
    const auto reply = ask(net, ServletConstants::PACKET_FINISH_ZONE, ints);
    return reply && reply->isList() ? reply->asList().at(0).recordAs<tav::RewardData>() : nullptr;
}

using Prize = std::pair<int32_t, int32_t>;

std::vector<Prize> prizesOf(const tav::RewardData& reward, uint8_t type)
{
    // Items and reward types are parallel lists, matched by position. A missing or shorter type
    // list yields no prize and no read past its end. In a pair for coins the second number is the
    // amount.
    std::vector<Prize> prizes;
    for (size_t i = 0; reward.items && i < reward.items->size(); ++i)
        if (reward.rewardTypes && i < reward.rewardTypes->size() && (*reward.rewardTypes)[i] == type)
            prizes.emplace_back((*reward.items)[i]->kind, (*reward.items)[i]->id);
    return prizes;
}

// The reply's prizes are in the holdings: every coin, every robo under the key its value names.
void expectGranted(const tav::UserData& before, const tav::UserData& after, const tav::RewardData& reward)
{
    // A failed assertion leaves only this helper, not the test that called it. The lists are
    // checked for presence and equal length first because the loop indexes all of them with one
    // position.
    ASSERT_TRUE(reward.items && reward.param && reward.rewardTypes && reward.isExcessFlags);
    ASSERT_EQ(reward.param->size(), reward.items->size());
    ASSERT_EQ(reward.rewardTypes->size(), reward.items->size());
    ASSERT_EQ(reward.isExcessFlags->size(), reward.items->size());
    EXPECT_EQ(reward.normalItemCount, int(reward.items->size())) << "no prize falls in a treasure box";
    size_t robos = 0;
    for (size_t i = 0; i < reward.items->size(); ++i) {
        // A robo marked as excess did not enter the garage and has no key to look up, so it is
        // left out here and in the count compared at the end.
        if ((*reward.items)[i]->kind != tav::ItemParam::KIND_ROBO || (*reward.isExcessFlags)[i])
            continue;
        ++robos;
        const auto robo = (*reward.param)[i].recordAs<tav::RoboData>();
        ASSERT_TRUE(robo) << "prize " << i;
        // The lookup can miss and the entry found can itself be empty, so both are checked before
        // the robo is read.
        const auto* owned = after.roboMap.find(robo->uniqueKey);
        ASSERT_TRUE(owned && *owned) << "prize " << i;
        EXPECT_EQ((*owned)->roboId, (*reward.items)[i]->id);
        const auto acquired = after.acquiredRobo.value_or(std::vector<int32_t>{});
        EXPECT_NE(std::find(acquired.begin(), acquired.end(), robo->roboId), acquired.end())
            << "robo " << robo->roboId << " counts as owned once";
    }
    EXPECT_EQ(after.roboMap.size(), before.roboMap.size() + robos);
    // The stage's pay and the coins among the prizes are separate sums, and both must have reached
    // the purse.
    EXPECT_EQ(after.money, before.money + reward.money + prizeCoins(reward));
}

} // namespace

TEST(StandinServerNet, AWonStageGrantsItsClearPrizeAndTheDropsOfItsEnemiesAsItsReplyListsThem)
{
    using tav::RewardData;
    constexpr int32_t ROBO = tav::ItemParam::KIND_ROBO;
    constexpr int32_t COINS = tav::ItemParam::KIND_MONEY;
    // Drop lists of the sample game: 1 (robos 200, 201, 100 coins), 2 (robos 10, 140, 200 coins),
    // 5 (robos 70, 102). Zone 1's stage has two carriers of list 1, zone 2's one of list 1 and two
    // of list 2; zone 5's stage has none, its escape enemy carries list 5.
    const std::vector<Prize> list1{{ROBO, 200}, {ROBO, 201}, {COINS, 100}};
    const std::vector<Prize> list12{{ROBO, 200}, {ROBO, 201}, {COINS, 100}, {ROBO, 10}, {ROBO, 140}, {COINS, 200}};
    const std::vector<Prize> list5{{ROBO, 70}, {ROBO, 102}};
    struct Case {
        const char* what;
        // One entry per zone from zone 1 on. A set entry opens the next zone and also means that
        // the zone's clear prize was already given; four of them open zone 5.
        std::vector<int> clears;
        std::vector<int32_t> stage;
        std::vector<int32_t> caught;
        std::vector<Prize> clearPrize;
        // The number of drops is exact, because without a chance in the scenario each carrier
        // drops something: two in zone 1, three in zone 2. Which entry of its list falls is
        // random, so the drops are only checked for being on a list.
        size_t defeatDrops;
        std::vector<Prize> dropsFrom;
        size_t escapeDrops;
    };
    const Case cases[] = {
        {"zone 1's first clear: 500 coins", {}, {1, 0}, {}, {{COINS, 500}}, 2, list1, 0},
        {"zone 2's first clear: the robo Lancer", {1}, {2, 0}, {}, {{ROBO, 20}}, 3, list12, 0},
        {"a clear the record shows already", {1}, {1, 0}, {}, {}, 2, list1, 0},
        {"an escape enemy caught", {1, 1, 1, 1}, {5, 0}, {0}, {}, 0, list5, 1},
        {"an escape enemy that got away", {1, 1, 1, 1}, {5, 0}, {}, {}, 0, list5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json scenario = holdingsScenario();
        scenario["player"]["mainZoneClearFlags"] = c.clears;
        strelltest::NetHarness net(scenario);
        const auto before = loggedIn(net, std::string(36, 'p'));
        ASSERT_TRUE(before);
        const auto reward = wonStage(net, c.stage[0], c.stage[1], c.caught);
        ASSERT_TRUE(reward);
        const auto after = loggedIn(net, std::string(36, 'p'));
        ASSERT_TRUE(after);
        expectGranted(*before, *after, *reward);
        EXPECT_EQ(prizesOf(*reward, RewardData::REWARD_TYPE_RANDOM), c.clearPrize);
        if (!c.clearPrize.empty()) {
            EXPECT_EQ(std::make_pair((*reward->items)[0]->kind, (*reward->items)[0]->id), c.clearPrize[0])
                << "the clear prize comes first";
        }
        // Defeat drops and escape drops are told apart by their type, so an escape enemy's prize
        // cannot make up for a missing carrier's drop in the counts.
        const auto defeat = prizesOf(*reward, RewardData::REWARD_TYPE_DEFEAT);
        const auto escape = prizesOf(*reward, RewardData::REWARD_TYPE_ESCAPE);
        EXPECT_EQ(defeat.size(), c.defeatDrops);
        EXPECT_EQ(escape.size(), c.escapeDrops);
        for (const auto& drops : {defeat, escape})
            for (const Prize& drop : drops)
                EXPECT_NE(std::find(c.dropsFrom.begin(), c.dropsFrom.end(), drop), c.dropsFrom.end())
                    << drop.first << "/" << drop.second << " is on no list of the stage";
    }
}

TEST(StandinServerNet, AClearPrizeComesWithTheFirstWinOnlyAndTheDropsWithEveryWin)
{
    using tav::ServletConstants;
    strelltest::NetHarness net(holdingsScenario());
    ASSERT_TRUE(loggedIn(net, std::string(36, 'q')));
    // A lost battle clears nothing: the prize still waits for the first win.
    ASSERT_TRUE(ask(net, ServletConstants::PACKET_ENTER_ZONE, {1, 0, 0, 0}));
    const auto lost = ask(net, ServletConstants::PACKET_FINISH_ZONE, {0, 0, 1000});
    ASSERT_TRUE(lost && lost->isList());
    const auto lostReward = lost->asList().at(0).recordAs<tav::RewardData>();
    ASSERT_TRUE(lostReward);
    // A defeat may come with no item list or with an empty one; either means nothing was won.
    EXPECT_TRUE(!lostReward->items || lostReward->items->empty());

    std::vector<std::vector<Prize>> clearPrizes;
    for (int win = 0; win < 3; ++win) {
        // The holdings are read anew before each win, so each reward is compared with the change
        // it made itself and not with the sum of all wins.
        const auto before = loggedIn(net, std::string(36, 'q'));
        const auto reward = wonStage(net, 1, 0);
        ASSERT_TRUE(before && reward);
        const auto after = loggedIn(net, std::string(36, 'q'));
        ASSERT_TRUE(after);
        expectGranted(*before, *after, *reward);
        clearPrizes.push_back(prizesOf(*reward, tav::RewardData::REWARD_TYPE_RANDOM));
        EXPECT_EQ(prizesOf(*reward, tav::RewardData::REWARD_TYPE_DEFEAT).size(), 2u) << "win " << win;
    }
    // The first win brings the 500 coins and the two after it nothing, which also shows that the
    // lost battle before them did not use the prize up.
    EXPECT_EQ(clearPrizes, (std::vector<std::vector<Prize>>{{{tav::ItemParam::KIND_MONEY, 500}}, {}, {}}));
}

TEST(StandinServerNet, ACarriersDropFollowsTheScenariosChanceTheClearRanksBonusAndTheRoboDropBoost)
{
    using tav::ServletConstants;
    // Zone 1's stage: two carriers of list 1 (robos 200 and 201, 100 coins), rank A within 60 s
    // (+30 % drops), C after 120 s (no bonus); the rules' boost adds 100 % to a robo entry's weight.
    // Over 200 carriers of one fixed seed the counts stay within 12 of what the odds give, closer
    // than any two cases are to each other.
    constexpr int BATTLES = 100;
    constexpr double CARRIERS = 2.0 * BATTLES;
    // The nearest neighbours show why 12 is enough: 133 robos without the boost against 160 with
    // it, and 67 against 87 when rank A raises the halved chance. Each gap is at least 20.
    constexpr double MARGIN = 12;
    struct Case {
        const char* what;
        std::optional<int> dropChance;
        int32_t boost;
        int32_t clearMs;
        double chance;
        // The robos' part of the drops. Three equal entries with two robos give 2/3; the boost
        // doubles each robo's weight, so they get 4 of 5 parts.
        double roboShare;
    };
    // The rank's bonus multiplies the chance: 50 % becomes 65 % by 1.3, 80 % would be 104 % and
    // stops at 100 %, and 0 stays 0 whatever the rank and boost.
    const Case cases[] = {
        {"every carrier drops, each entry alike", std::nullopt, 0, 200000, 1.0, 2.0 / 3},
        {"the boost makes robos the likelier drop", std::nullopt, 1, 200000, 1.0, 4.0 / 5},
        {"a lowered chance", 50, 0, 200000, 0.5, 2.0 / 3},
        {"rank A raises it by 30 % of itself", 50, 0, 30000, 0.65, 2.0 / 3},
        {"a raised chance stops at certain", 80, 0, 30000, 1.0, 2.0 / 3},
        {"no chance drops nothing at any rank", 0, 1, 30000, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json scenario = holdingsScenario();
        // Without a value the key is left out, so the first two cases run on the server's default,
        // where each carrier drops.
        if (c.dropChance)
            scenario["dropChance"] = *c.dropChance;
        strelltest::NetHarness net(scenario);
        ASSERT_TRUE(loggedIn(net, std::string(36, 'r')));
        double drops = 0;
        double robos = 0;
        for (int battle = 0; battle < BATTLES; ++battle) {
            ASSERT_TRUE(ask(net, ServletConstants::PACKET_ENTER_ZONE, {1, 0, 0, c.boost}));
            const auto reply = ask(net, ServletConstants::PACKET_FINISH_ZONE, {1, 0, c.clearMs});
            ASSERT_TRUE(reply && reply->isList()) << "battle " << battle;
            const auto reward = reply->asList().at(0).recordAs<tav::RewardData>();
            ASSERT_TRUE(reward);
            // Counting defeat drops alone keeps the first win's clear prize of 500 coins out of
            // the statistics.
            for (const Prize& drop : prizesOf(*reward, tav::RewardData::REWARD_TYPE_DEFEAT)) {
                ++drops;
                robos += drop.first == tav::ItemParam::KIND_ROBO ? 1 : 0;
            }
        }
        EXPECT_NEAR(drops, CARRIERS * c.chance, MARGIN);
        EXPECT_NEAR(robos, CARRIERS * c.chance * c.roboShare, MARGIN);
    }
}

TEST(StandinServerNet, ARoboPrizeThatDoesNotFitTheGarageWaitsInThePresentBoxMarkedAsExcess)
{
    using tav::ServletConstants;
    // The returning player's garage of 48 is full.
    nlohmann::json scenario = holdingsScenario();
    // Zone 1 is cleared so that zone 2 can be entered, whose clear prize is a robo. At least one
    // robo therefore has to find the garage full, whatever the random drops are.
    scenario["player"]["mainZoneClearFlags"] = {1};
    scenario["player"]["maxRobos"] = 48;
    // The box starts empty, so all that is found in it later came from this stage.
    scenario["presents"] = nlohmann::json::array();
    strelltest::NetHarness net(scenario);
    const auto before = loggedIn(net, std::string(36, 'x'));
    ASSERT_TRUE(before);
    const auto reward = wonStage(net, 2, 0);
    ASSERT_TRUE(reward);
    const auto after = loggedIn(net, std::string(36, 'x'));
    ASSERT_TRUE(after);
    expectGranted(*before, *after, *reward);
    EXPECT_EQ(after->roboMap.size(), before->roboMap.size());

    const auto box = ask(net, ServletConstants::PACKET_PRESENT_LIST, {});
    ASSERT_TRUE(box && box->isList());
    std::vector<Prize> waiting;
    for (const auto& present : box->asList())
        if (const auto mail = present.recordAs<tav::ReceivedSystemMailData>(); mail && mail->item)
            waiting.emplace_back(mail->item->kind, mail->item->id);
    std::vector<Prize> excess;
    for (size_t i = 0; i < reward->items->size(); ++i) {
        const auto& item = *(*reward->items)[i];
        EXPECT_EQ((*reward->isExcessFlags)[i], item.kind == tav::ItemParam::KIND_ROBO ? 1 : 0) << "prize " << i;
        // A robo that did not fit has no value in the reply, since it got no key; a coin prize
        // still has one.
        EXPECT_EQ((*reward->param)[i].isNull(), item.kind == tav::ItemParam::KIND_ROBO) << "prize " << i;
        if (item.kind == tav::ItemParam::KIND_ROBO)
            excess.emplace_back(item.kind, item.id);
    }
    EXPECT_EQ(excess.front(), Prize(tav::ItemParam::KIND_ROBO, 20)) << "the clear prize among them";
    // The lists are compared in order, so the box has to hold the robos in the sequence in which
    // the reply names them.
    EXPECT_EQ(waiting, excess);
}

TEST(StandinServerNet, ABattleDealsOnlyTheDecksSlotsWithinItsCapacity)
{
    using tav::ServletConstants;
    // The starting deck fills four slots; the capacity is 3 until five main zones in a row are
    // cleared (zone 1's flag is not counted), then 4.
    struct Case {
        std::vector<int32_t> clearFlags;
        size_t dealt;
    };
    // Leaving out zone 1, the second case reads 1, 1, 1, 0, 1: five zones cleared in total but
    // only three in a row, so the capacity stays 3. The third case reads five in a row without
    // zone 1 and gets 4.
    for (const Case& c : {Case{{}, 3}, Case{{1, 1, 1, 1, 0, 1}, 3}, Case{{0, 1, 1, 1, 1, 1}, 4}}) {
        nlohmann::json scenario = holdingsScenario();
        scenario["player"]["mainZoneClearFlags"] = c.clearFlags;
        strelltest::NetHarness net(scenario);
        ASSERT_TRUE(loggedIn(net, std::string(36, 'f')));
        const auto entered = ask(net, ServletConstants::PACKET_ENTER_ZONE, {1, 0, 0, 0});
        ASSERT_TRUE(entered && entered->isList());
        const auto deck = entered->asList().at(0).recordAs<tav::BattleDeckData>();
        ASSERT_TRUE(deck && deck->robos);
        EXPECT_EQ(deck->robos->size(), c.dealt) << nlohmann::json(c.clearFlags).dump();
        // An index at or beyond the number dealt would point to a robo the reply does not contain.
        for (const int32_t index : *deck->roboIndices)
            EXPECT_LT(size_t(index), c.dealt);
    }
}

TEST(StandinServerNet, AStageFinishOffersTheEntrysSupporterAndTellsAFullFollowList)
{
    using tav::ServletConstants;
    struct Case {
        const char* what;
        bool supporter;
        int followLimit;
    };
    // A limit of 0 makes the follow list full at once, with no need to fill it with friends first.
    const Case cases[] = {{"no supporter", false, 50}, {"room to follow", true, 50}, {"a full follow list", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json scenario = holdingsScenario();
        if (c.supporter)
            scenario["supporter"] = {{"encodedUid", 7007}, {"playerName", "Ally"}, {"leaderRoboId", 10}, {"followState", 2}};
        scenario["followLimit"] = c.followLimit;
        strelltest::NetHarness net(scenario);
        ASSERT_TRUE(loggedIn(net, std::string(36, 'f')));
        const auto entered = ask(net, ServletConstants::PACKET_ENTER_ZONE, {1, 0, 0, 0});
        ASSERT_TRUE(entered && entered->isList());
        EXPECT_EQ(entered->asList().at(1).isNull(), !c.supporter);
        // The battle is lost on purpose, so the supporter's presence cannot depend on a win.
        const auto reply = ask(net, ServletConstants::PACKET_FINISH_ZONE, {0, 0, 1000});
        ASSERT_TRUE(reply && reply->isList());
        const auto reward = reply->asList().at(0).recordAs<tav::RewardData>();
        ASSERT_TRUE(reward) << "a defeat names the supporter too";
        ASSERT_EQ(reward->supportedRecommendUserProfile != nullptr, c.supporter);
        EXPECT_EQ(reward->isMaxFollowNum, c.followLimit == 0);
        if (c.supporter) {
            EXPECT_EQ(reward->supportedRecommendUserProfile->encodedUid, 7007);
            EXPECT_EQ(reward->supportedRecommendUserProfile->followState, tav::UserProfileData::FOLLOWSTATE_FOLLOWER);
        }
    }
}

TEST(StandinServerNet, ARetryDealsAgainForItsCostOnlyWhileTheBattleRuns)
{
    using tav::ServletConstants;
    // The rules ask 1 unit of currency: with 0 the offer is still made but the retry is refused,
    // with 2 it is granted and 1 is left.
    for (int32_t metal : {0, 2}) {
        strelltest::NetHarness net(holdingsScenario(metal));
        ASSERT_TRUE(loggedIn(net, std::string(36, 'r')));
        ASSERT_TRUE(ask(net, ServletConstants::PACKET_ENTER_ZONE, {1, 0, 0, 0}));
        const auto offer = ask(net, ServletConstants::PACKET_CHECK_RETRY, {});
        ASSERT_TRUE(offer && offer->isList());
        EXPECT_EQ(offer->asList().at(0).asNumber(), 1) << "the rules' cost";
        EXPECT_EQ(offer->asList().at(1).asNumber(), 0) << "no free retries";
        if (metal == 0) {
            // 0x20 reports two uses of item 1 before the retry, in the same packed form as at a
            // stage's finish.
            net.connector().sendRequest(
                tav::StrellPacketUtil::createWithInt(ServletConstants::PACKET_RETRY_ZONE, std::vector<int32_t>{0x20}),
                [](const tav::Value&) { });
            EXPECT_NE(lastError(net, ServletConstants::PACKET_RETRY_ZONE).find("1 asked, 0 held"), std::string::npos);
            continue;
        }
        const auto retried = ask(net, ServletConstants::PACKET_RETRY_ZONE, {0x20});
        ASSERT_TRUE(retried && retried->isList());
        EXPECT_TRUE(retried->asList().at(0).recordAs<tav::BattleDeckData>());
        EXPECT_EQ(retried->asList().at(1).asList().at(0).asNumber(), 1);
        const auto after = loggedIn(net, std::string(36, 'r'));
        EXPECT_EQ(after->chargeMetal, 1);
        // The items used up to the retry are taken when it is granted, 3 - 2 = 1, and not only at
        // the end of the battle.
        EXPECT_EQ(after->battleItems->at(1), 1);
        // Giving up takes just these two values, with no clear time. It ends the battle, so the
        // check after it finds nothing left to retry.
        ASSERT_TRUE(ask(net, ServletConstants::PACKET_FINISH_ZONE, {-1, 0}));
        net.connector().sendRequest(tav::StrellPacketUtil::create(ServletConstants::PACKET_CHECK_RETRY),
                                    [](const tav::Value&) { });
        EXPECT_NE(lastError(net, ServletConstants::PACKET_CHECK_RETRY).find("finished before"), std::string::npos);
    }
}
