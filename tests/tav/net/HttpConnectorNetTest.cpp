// The packet exchange against the stand-in server on loopback, with the game clock moved by hand.
#include "support/NetHarness.h"

#include "tav/data/compati/Value.h"
#include "tav/net/HttpConnector.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/net/StrellPacketUtil.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

using nlohmann::json;
using strelltest::NetHarness;
using tav::ConnectionDialog;
using tav::HttpConnector;
using tav::ServletConstants;
using tav::StrellPacketUtil;
using tav::Value;

namespace {

// A packet the stand-in answers with its default null: the tests are about the connection, not the packet.
constexpr int ZONE = ServletConstants::PACKET_CHANGE_DECK;
// Used where a test needs a run of ordinary answered packets, while ZONE mostly carries the
// faults.
constexpr int GARAGE = ServletConstants::PACKET_ENTER_GARAGE;

// Sends a two-way packet and records what reaches its callback.
struct Sent {
    // A list and not a single value, so that a test can also prove that a reply was delivered once
    // and not twice.
    std::vector<Value> replies;
    bool answered() const { return !replies.empty(); }
};

// Sends through the connector and hands back the record its callback fills. Before a login
// sendRequest throws, and the exception passes through here to the test.
std::shared_ptr<Sent> send(NetHarness& net, int type, std::vector<int32_t> ints = {})
{
    // The callback holds its own share of the record, so a reply that comes after the test has
    // dropped the returned pointer still writes to live memory.
    auto sent = std::make_shared<Sent>();
    net.connector().sendRequest(StrellPacketUtil::createWithInt(type, std::move(ints)),
                                [sent](const Value& reply) { sent->replies.push_back(reply); });
    return sent;
}

// Counts what has reached the server, resends included, so a rise from 1 to 2 with a single send
// means that the connector repeated the packet.
size_t mainRequests(NetHarness& net) { return net.standin().requests("main").size(); }

// A fault that leaves a request to main unanswered. It is used up after the given number of
// requests, and the next one meets the following rule or the normal answer.
json noAnswer(int ms, int times) { return {{"servlet", "main"}, {"action", "noAnswer"}, {"ms", ms}, {"times", times}}; }

} // namespace

// Follows the number each packet carries. 181 to 255 are 75 packets, at log places 0 to 74, and
// the 76th wraps to 0. The refused 77th carries 1, and the one after it 3, because the error uses
// up the number 2.
TEST(HttpConnectorNet, SequenceStartsAt181WrapsAfter255AndSkipsOneAfterAnError)
{
    // The fault lets 76 requests pass and strikes the 77th once, so the packet sent after the
    // refusal is answered normally.
    NetHarness net(json{{"faults", json::array({{{"servlet", "main"}, {"action", "code"}, {"code", -4}, {"skip", 76}, {"times", 1}}})}});
    // Without a session the send throws at once. The log of 78 entries further down shows that
    // this packet did not reach the server.
    EXPECT_THROW(send(net, ZONE), std::runtime_error);
    net.login();
    // 181 .. 255, then 0: seventy-six packets, each answered before the next.
    for (int i = 0; i < 76; ++i) {
        auto sent = send(net, GARAGE);
        ASSERT_TRUE(net.waitFor([&] { return sent->answered(); })) << i;
    }
    // The refusal comes back as a dialog and not through the callback, so the wait has to be on
    // the dialog.
    auto refused = send(net, GARAGE);
    ASSERT_TRUE(net.waitFor([&] { return net.dialog->showing().has_value(); }));
    net.dialog->press(0);
    auto after = send(net, GARAGE);
    ASSERT_TRUE(net.waitFor([&] { return after->answered(); }));

    const auto log = net.standin().requests("main");
    ASSERT_EQ(log.size(), 78u);
    EXPECT_EQ(log[0]["packet"]["sequence"], 181);
    EXPECT_EQ(log[74]["packet"]["sequence"], 255);
    EXPECT_EQ(log[75]["packet"]["sequence"], 0);
    EXPECT_EQ(log[76]["packet"]["sequence"], 1);
    EXPECT_EQ(log[77]["packet"]["sequence"], 3);
    EXPECT_FALSE(refused->answered());
}

// Walks one packet through both time limits on the game clock. The steps stop 100 ms before and
// after each limit: 6900 and 7100 around the resend, then 17900 and 18100 around the dialog. The
// server swallows two requests, so the third, sent by the retry button, is the first to get an
// answer.
TEST(HttpConnectorNet, AnUnansweredRequestIsResentIdenticallyAt7000AndOffersRetryAt18000)
{
    NetHarness net(json{{"faults", json::array({noAnswer(4000, 2)})}});
    net.login();
    auto sent = send(net, ZONE, {3, 1, 0, 0});
    // The clock may move only after the first request is in the log, or the count of 1 checked at
    // 6900 could still be 0.
    ASSERT_TRUE(net.waitFor([&] { return mainRequests(net) == 1; }));
    net.advance(6900);
    EXPECT_EQ(mainRequests(net), 1u);
    net.advance(200);
    ASSERT_TRUE(net.waitFor([&] { return mainRequests(net) == 2; }));
    auto log = net.standin().requests("main");
    EXPECT_EQ(log[0]["e"], log[1]["e"]);
    EXPECT_TRUE(log[1].value("resend", false));
    // Open with nothing showing is the waiting state: the curtain blocks input, but no message is
    // up yet.
    EXPECT_TRUE(net.dialog->isOpened());
    EXPECT_FALSE(net.dialog->showing());

    // The clock stands at 7100 here, and 10800 more bring it to 17900. The limit counts from the
    // first send, as a count that began anew at the resend would put the dialog at 25000 or later.
    net.advance(18000 - 7100 - 100);
    EXPECT_FALSE(net.dialog->showing());
    net.advance(200);
    ASSERT_TRUE(net.dialog->showing());
    EXPECT_EQ(net.dialog->showing()->kind, ConnectionDialog::TYPE_CONNECTION_ERROR);
    EXPECT_EQ(net.dialog->showing()->text, "<message.connection.error>");
    EXPECT_FALSE(net.dialog->showing()->title);

    // Retry: the same body again, behind the curtain, and this time the server answers.
    net.dialog->press(0);
    EXPECT_EQ(net.dialog->curtainOpens, 1);
    ASSERT_TRUE(net.waitFor([&] { return sent->answered(); }));
    log = net.standin().requests("main");
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2]["e"], log[0]["e"]);
    // Three requests went out for this packet, yet its callback ran once.
    EXPECT_EQ(sent->replies.size(), 1u);
    EXPECT_FALSE(net.dialog->isOpened());
    EXPECT_FALSE(net.connector().isResponseWaiting());
}

// Button 1 gives the packet up. The connector must then drop its waiting state and the dialog
// together, since a leftover of either would block the title screen or the next request.
TEST(HttpConnectorNet, GivingUpAtTheErrorDialogGoesToTheTitleWithNothingInFlight)
{
    NetHarness net(json{{"faults", json::array({noAnswer(3000, 2)})}});
    net.login();
    auto sent = send(net, ZONE);
    ASSERT_TRUE(net.waitFor([&] { return mainRequests(net) == 1; }));
    net.advance(18100);
    ASSERT_TRUE(net.dialog->showing());
    net.dialog->press(1);
    EXPECT_EQ(net.shell->titles, 1);
    EXPECT_FALSE(net.connector().isResponseWaiting());
    EXPECT_FALSE(net.dialog->isOpened());
    // Gives a callback that was wrongly left alive some real time to show itself before the check.
    net.settle(200);
    EXPECT_FALSE(sent->answered());
}

// The first connection stays open after the resend and after the error dialog. The server delays
// the first request by 1500 ms and swallows the second, so the reply can come only from the first
// connection, and it must close the dialog without a trip to the title.
TEST(HttpConnectorNet, AReplyArrivingUnderTheErrorDialogTakesItAwayAndIsHandled)
{
    NetHarness net(json{{"faults", json::array({{{"servlet", "main"}, {"action", "delay"}, {"ms", 1500}, {"times", 1}}, noAnswer(3000, 1)})}});
    net.login();
    auto sent = send(net, ZONE);
    // The resend must not overtake the first request on its way to the server.
    ASSERT_TRUE(net.waitFor([&] { return mainRequests(net) == 1; }));
    net.advance(18100, 1000);
    ASSERT_TRUE(net.dialog->showing());
    ASSERT_TRUE(net.waitFor([&] { return sent->answered(); }));
    EXPECT_FALSE(net.dialog->showing());
    EXPECT_FALSE(net.dialog->isOpened());
    EXPECT_EQ(net.shell->titles, 0);
}

// The same code -1 on a sole request brings up an error dialog. Here it answers the resend while
// the first request is still open, so the connector must ignore it and wait on for the first
// reply.
TEST(HttpConnectorNet, ARefusalOnTheResendChangesNothingAndTheFirstConnectionStillAnswers)
{
    NetHarness net(json{{"faults", json::array({{{"servlet", "main"}, {"action", "delay"}, {"ms", 1500}, {"times", 1}},
                                               {{"servlet", "main"}, {"action", "code"}, {"code", -1}, {"times", 1}}})}});
    net.login();
    auto sent = send(net, ZONE);
    ASSERT_TRUE(net.waitFor([&] { return mainRequests(net) == 1; }));
    net.advance(7100, 1000);
    ASSERT_TRUE(net.waitFor([&] { return mainRequests(net) == 2; }));
    // Leaves the refusal time to arrive, for otherwise the next two checks could pass before it
    // was handled. The pause must end before the first request's 1500 ms delay does, because its
    // reply closes the curtain.
    net.settle(300);
    EXPECT_TRUE(net.dialog->isOpened());
    EXPECT_FALSE(net.dialog->showing());
    ASSERT_TRUE(net.waitFor([&] { return sent->answered(); }));
    EXPECT_EQ(net.shell->titles, 0);
}

// Extras travel in the same reply as the answer. They are handed on one by one after the packet's
// own callback, which lets a handler rely on the state that the callback has set. The first rule
// serves one request, so the second send gets the extras that are not a list.
TEST(HttpConnectorNet, ExtraResponsesFollowTheCallbackInOrderAndMustBeAList)
{
    NetHarness net(json{{"packets", json::array({
        {{"packet", ZONE}, {"reply", json::array({1, 2})}, {"extras", json::array({"prs:3", "msg:1", json::array({"event_data:", "on"})})}, {"times", 1}},
        {{"packet", ZONE}, {"reply", "main"}, {"extras", "not a list"}},
    })}});
    net.login();
    // Both callbacks write to one list, so the places in it show which ran first.
    std::vector<std::string> order;
    net.connector().setExtraResponseCallback([&](const Value& extra) { order.push_back("extra " + extra.toString()); });
    net.connector().sendRequest(StrellPacketUtil::create(ZONE), [&](const Value& reply) {
        order.push_back("reply " + reply.toString());
    });
    ASSERT_TRUE(net.waitFor([&] { return order.size() == 4; }))
        << testing::PrintToString(net.shell->traces) << net.standin().requests("main").back().dump();
    // A search that may match only at position 0 is a test for a prefix.
    EXPECT_EQ(order[0].rfind("reply ", 0), 0u);
    EXPECT_EQ(order[1], "extra prs:3");
    EXPECT_EQ(order[2], "extra msg:1");
    EXPECT_EQ(order[3].rfind("extra ", 0), 0u);

    bool called = false;
    net.connector().sendRequest(StrellPacketUtil::create(ZONE), [&](const Value&) { called = true; });
    ASSERT_TRUE(net.waitFor([&] { return net.dialog->showing().has_value(); }));
    // The shape of the extras is checked before the callback runs, so a bad reply has no partial
    // effect.
    EXPECT_FALSE(called);
    EXPECT_EQ(net.dialog->showing()->kind, ConnectionDialog::TYPE_ERROR);
    EXPECT_EQ(net.dialog->showing()->text, "<message.error.response_mismatch>");
    ASSERT_FALSE(net.shell->traces.empty());
    EXPECT_NE(net.shell->traces.back().find("ResponseMismatchError: responseObjExtra"), std::string::npos);
    net.dialog->press(0);
    EXPECT_EQ(net.shell->titles, 1);
}

// One server hands out the codes in the order of the table, each rule being used up by one send,
// so the loop and the rules must keep the same order. Code -2 is queued last for the check after
// the loop, since it shows no dialog.
TEST(HttpConnectorNet, NegativeCodesShowTheirDialogsAndEndOnTheTitle)
{
    struct Case {
        int code;
        std::string locale;
        int kind;
        std::string text;
        std::optional<std::string> title;
    };
    // No title and an empty title are different results: nullopt means the dialog gets none, an
    // empty string that it gets one without text. For -3 the locale changes the kind of dialog but
    // not its text.
    const Case cases[] = {
        {-1, "ja", ConnectionDialog::TYPE_ERROR, "<message.error.server_internal>", std::nullopt},
        {-3, "ja", ConnectionDialog::TYPE_CONNECTION_ERROR_ATLOGIN, "<message.error.maintenance>", std::nullopt},
        {-3, "en", ConnectionDialog::TYPE_CONNECTION_ERROR_ATTOVAONELLOGIN, "<message.error.maintenance>", std::nullopt},
        {-4, "ja", ConnectionDialog::TYPE_ERROR, "<message.error.congestion>", std::string()},
        {-5, "ja", ConnectionDialog::TYPE_ERROR, "<message.error.server_internal>", std::nullopt},
        {-6, "ja", ConnectionDialog::TYPE_ERROR, "<message.error.response_mismatch>", std::nullopt},
        {-7, "ja", ConnectionDialog::TYPE_ERROR, "<message.error.server_internal>", std::nullopt},
        {-8, "ja", ConnectionDialog::TYPE_ERROR, "closed for today", std::string()},
        {-100, "ja", ConnectionDialog::TYPE_ERROR, "<message.error.server_internal>", std::nullopt},
    };
    json faults = json::array();
    // Each rule carries the server's message, yet only -8 expects to show it, so the other rows
    // also prove that the text is ignored for them.
    for (const Case& c : cases)
        faults.push_back({{"servlet", "main"}, {"action", "code"}, {"code", c.code}, {"message", "closed for today"}, {"times", 1}});
    faults.push_back({{"servlet", "main"}, {"action", "code"}, {"code", -2}, {"times", 1}});
    NetHarness net(json{{"faults", faults}});
    net.login();
    int titles = 0;
    for (const Case& c : cases) {
        net.shell->locale = c.locale;
        // Taken anew in each round, because the count goes on rising over the shared harness and
        // just the step of one matters.
        const int unlocks = net.shell->unlocks;
        auto sent = send(net, ZONE);
        ASSERT_TRUE(net.waitFor([&] { return net.dialog->showing().has_value(); })) << c.code;
        EXPECT_EQ(net.dialog->showing()->kind, c.kind) << c.code;
        EXPECT_EQ(net.dialog->showing()->text, c.text) << c.code;
        EXPECT_EQ(net.dialog->showing()->title, c.title) << c.code;
        EXPECT_EQ(net.shell->unlocks, unlocks + 1) << c.code;
        // The title must wait for the button, so the count is still the old one here and rises by
        // one after the press.
        EXPECT_EQ(net.shell->titles, titles) << c.code;
        net.dialog->press(1);
        EXPECT_EQ(net.shell->titles, ++titles) << c.code;
        EXPECT_FALSE(net.dialog->isOpened()) << c.code;
        EXPECT_FALSE(sent->answered());
    }
    // Session closed: the title at once, no dialog.
    const size_t dialogs = net.dialog->shown.size();
    auto closed = send(net, ZONE);
    ASSERT_TRUE(net.waitFor([&] { return net.shell->titles == titles + 1; }));
    EXPECT_EQ(net.dialog->shown.size(), dialogs);
    EXPECT_FALSE(net.dialog->isOpened());
}

// Button 0 on the maintenance dialog opens the page, and the title follows when the page is
// closed. Button 1 skips the page, as the -3 rows of the table above show.
TEST(HttpConnectorNet, MaintenanceShowsThePackagedPageBeforeTheTitle)
{
    NetHarness net(json{{"faults", json::array({{{"servlet", "main"}, {"action", "code"}, {"code", -3}}})}});
    net.login();
    send(net, ZONE);
    ASSERT_TRUE(net.waitFor([&] { return net.dialog->showing().has_value(); }));
    net.dialog->press(0);
    ASSERT_EQ(net.shell->webViews, std::vector<std::string>{"rsrc/html/maintenance.html"});
    EXPECT_EQ(net.shell->titles, 0);
    net.shell->closeWebView();
    EXPECT_EQ(net.shell->titles, 1);
}

// Four kinds of broken body must end alike: mismatch text, one trace, no callback, then the title.
// None of them may escape as an exception or leave the packet waiting.
TEST(HttpConnectorNet, MalformedTruncatedAndUndecryptableRepliesTakeTheMismatchPath)
{
    const std::vector<json> faults = {
        {{"servlet", "main"}, {"action", "body"}, {"hex", "7d0006"}},
        {{"servlet", "main"}, {"action", "body"}, {"hex", ""}},
        {{"servlet", "main"}, {"action", "truncate"}, {"bytes", 20}},
        {{"servlet", "main"}, {"action", "body"}, {"hex", "40000102030405060708090a0b0c0d0e0f000102030405060708090a0b0c0d0e0f"}},
    };
    for (const json& fault : faults) {
        // A new harness for each fault keeps the counts apart, so one trace and one title belong
        // to this fault alone.
        NetHarness net(json{{"sessionKey", "000102030405060708090a0b0c0d0e0f"}, {"faults", json::array({fault})}});
        net.login();
        auto sent = send(net, ZONE);
        ASSERT_TRUE(net.waitFor([&] { return net.dialog->showing().has_value(); })) << fault.dump();
        EXPECT_EQ(net.dialog->showing()->text, "<message.error.response_mismatch>") << fault.dump();
        EXPECT_FALSE(sent->answered());
        EXPECT_EQ(net.shell->traces.size(), 1u);
        net.dialog->press(0);
        EXPECT_EQ(net.shell->titles, 1);
    }
}

// Makes the server answer the second packet under the number of the first. The connector has
// already handled that number, so it drops the whole reply, extras included, but still ends the
// wait.
TEST(HttpConnectorNet, ASecondAnswerToTheSameSequenceIsDropped)
{
    NetHarness net;
    net.login();
    auto first = send(net, GARAGE);
    ASSERT_TRUE(net.waitFor([&] { return first->answered(); }));
    const int sequence = net.standin().requests("main").back()["packet"]["sequence"];
    net.standin().setScenario(json{{"packets", json::array({{{"sequence", sequence}, {"extras", json::array({"prs:1"})}}})}});
    int extras = 0;
    net.connector().setExtraResponseCallback([&](const Value&) { ++extras; });
    auto second = send(net, GARAGE);
    // The callback is not going to run, so the end of the waiting state is the only sign that the
    // reply was handled.
    ASSERT_TRUE(net.waitFor([&] { return !net.connector().isResponseWaiting(); }));
    EXPECT_FALSE(second->answered());
    EXPECT_EQ(extras, 0);
    EXPECT_FALSE(net.dialog->isOpened());
}

// With A, B and C numbered 181, 182 and 183, the server sees 181, 183, 182. B is sent while A is
// in flight and has to queue. C is sent from A's handler and passes B, so the order of arrival is
// not the order of the numbers.
TEST(HttpConnectorNet, RequestsTakeTurnsAndOneSentFromAHandlerGoesFirst)
{
    // The delay keeps A in flight long enough for B to be sent behind it.
    NetHarness net(json{{"faults", json::array({{{"servlet", "main"}, {"action", "delay"}, {"ms", 300}, {"times", 1}}})}});
    net.login();
    std::vector<std::string> order;
    net.connector().sendRequest(StrellPacketUtil::createWithInt(ZONE, 1), [&](const Value&) {
        order.push_back("A");
        net.connector().sendRequest(StrellPacketUtil::createWithInt(ZONE, 3), [&](const Value&) { order.push_back("C"); });
    });
    net.connector().sendRequest(StrellPacketUtil::createWithInt(ZONE, 2), [&](const Value&) { order.push_back("B"); });
    EXPECT_TRUE(net.connector().isResponseWaiting());
    ASSERT_TRUE(net.waitFor([&] { return order.size() == 2; }));
    // B is still held back although nothing is in flight any more: it needs the game clock to
    // move.
    EXPECT_EQ(mainRequests(net), 2u);
    // Moves the clock in steps of 30 ms, at most 50 times or 1500 ms in all, and gives the server
    // a moment after each step.
    for (int i = 0; i < 50 && order.size() < 3; ++i) {
        net.advance(30);
        net.waitFor([&] { return order.size() == 3; }, 50);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"A", "C", "B"}));
    const auto log = net.standin().requests("main");
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0]["packet"]["ints"], json::array({1}));
    EXPECT_EQ(log[1]["packet"]["ints"], json::array({3}));
    EXPECT_EQ(log[2]["packet"]["ints"], json::array({2}));
    // B was numbered when it was sent, before C.
    EXPECT_LT(log[2]["packet"]["sequence"].get<int>(), log[1]["packet"]["sequence"].get<int>());
}

// Three packets depart from the usual path. The guild poll waits for its reply without a curtain,
// the notice has no callback and so does not count as waiting, and a refused keep-alive goes
// straight to the title.
TEST(HttpConnectorNet, GuildPollShowsNoDialogOneWayReadsNothingKeepAliveFailsToTheTitle)
{
    NetHarness net(json{{"faults", json::array({{{"servlet", "main"}, {"packet", ServletConstants::PACKET_KEEP_ALIVE}, {"action", "refuse"}}})}});
    net.login();
    const int opens = net.dialog->opens;
    auto poll = send(net, ServletConstants::PACKET_GET_GUILD_MESSAGES);
    EXPECT_FALSE(net.dialog->isOpened());
    EXPECT_TRUE(net.connector().isResponseWaiting());
    ASSERT_TRUE(net.waitFor([&] { return poll->answered(); }));

    net.connector().sendRequest(StrellPacketUtil::create(ServletConstants::PACKET_NOTICE_SET), nullptr);
    EXPECT_FALSE(net.connector().isResponseWaiting());
    ASSERT_TRUE(net.waitFor([&] { return mainRequests(net) == 2; }));
    net.settle(200);
    EXPECT_EQ(net.dialog->opens, opens);

    const int resumes = net.shell->resumes;
    net.connector().sendRequest(StrellPacketUtil::create(ServletConstants::PACKET_KEEP_ALIVE), [](const Value&) {}, true);
    ASSERT_TRUE(net.waitFor([&] { return net.shell->titles == 1; }));
    EXPECT_EQ(net.shell->resumes, resumes + 1);
    EXPECT_FALSE(net.connector().isResponseWaiting());
    // 8000 is past the resend mark at 7000, so the count staying at 3 (poll, notice, keep-alive)
    // shows that the failed keep-alive is not repeated.
    net.advance(8000);
    EXPECT_EQ(mainRequests(net), 3u);
}

// Two reports that agree in their first 100 characters count as the same, so the second is dropped
// and three calls make two requests. No login is needed, as the user id is taken from the game.
TEST(HttpConnectorNet, ErrorReportsGoOncePerTextStartToTheDefaultHost)
{
    NetHarness net;
    net.game->uid = 4711;
    const std::string start(100, 'x');
    HttpConnector::sendTraceLog(start + "first");
    HttpConnector::sendTraceLog(start + "second");
    HttpConnector::sendTraceLog("other");
    ASSERT_TRUE(net.waitFor([&] { return net.standin().requests("report").size() == 2; }));
    // A third report would arrive late, so the count is read again after a pause.
    net.settle(300);
    const auto reports = net.standin().requests("report");
    ASSERT_EQ(reports.size(), 2u);
    // Reports go out at once, side by side, so they may arrive in either order.
    std::set<std::string> logs;
    for (const json& report : reports) {
        logs.insert(report["form"]["log"].get<std::string>());
        EXPECT_EQ(report["form"]["ui"], "4711");
        EXPECT_EQ(report["host"], net.host(101));
        EXPECT_EQ(report["port"], 8080);
    }
    EXPECT_EQ(logs, (std::set<std::string>{start + "first", "other"}));
}

// Collects all that reaches the error stream, the traces and the dialogs while secrets pass
// through the device id, login and packet paths, two of which are made to fail. Then it searches
// the whole for each secret.
TEST(HttpConnectorNet, SecretsNeverReachALogLineOrAnErrorText)
{
    const std::string key = "00112233445566778899aabbccddeeff";
    NetHarness net(json{{"sessionKey", key}, {"uiid", json::array({{{"reply", std::string(35, 'q')}}})}});
    std::ostringstream captured;
    // The stream's buffer must be put back before the first ASSERT, because a failing ASSERT
    // leaves the function and std::cerr would keep pointing into a destroyed object. That is why
    // the outcome of the first wait is kept in a bool and checked later.
    auto* saved = std::cerr.rdbuf(captured.rdbuf());
    std::string uiid = "?";
    net.connector().generateUiid([&](const std::string& id) { uiid = id; }, 0);
    const bool shown = net.waitFor([&] { return net.dialog->showing().has_value(); });
    net.dialog->press(0);
    net.login();
    auto sent = send(net, ZONE);
    net.waitFor([&] { return sent->answered(); });
    net.standin().setScenario(json{{"entrance", json::array({{{"reply", json::array({json::array({14, 5}), "sess-secret", json{{"bytes", json::array({1, 2, 3})}}, "http://x/"})}}})}});
    std::optional<int> version;
    net.connector().login([&](int v) { version = v; }, "vendor-id");
    net.waitFor([&] { return net.dialog->showing().has_value(); });
    std::cerr.rdbuf(saved);
    ASSERT_TRUE(shown);
    EXPECT_FALSE(version);

    const std::string session = net.standin().requests("main").front()["form"]["s"];
    std::string everything = captured.str();
    for (const auto& trace : net.shell->traces)
        everything += trace;
    for (const auto& message : net.dialog->shown)
        everything += message.text;
    for (const std::string& secret : {session, key, std::string("sess-secret"), std::string(35, 'q'), std::string("\x01\x02\x03")})
        EXPECT_EQ(everything.find(secret), std::string::npos) << secret;
    // The message about the key's length must be there. Without it the search could pass just
    // because nothing had been captured.
    EXPECT_NE(everything.find("key length must be 16 : 3"), std::string::npos);
}
