// Login, device id, take-over and account link against the stand-in server on loopback.
#include "support/NetHarness.h"

#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/data/compati/Value.h"
#include "tav/net/HttpConnector.h"

#include <gtest/gtest.h>

using nlohmann::json;
using strelltest::NetHarness;
using tav::ConnectionDialog;
using tav::DataStorage;
using tav::Value;

namespace {

// Both ids have the 36 characters that the connector asks of a device id.
const std::string DEVICE = "dddddddd-1111-2222-3333-444444444444";
const std::string LINKED_DEVICE = "eeeeeeee-1111-2222-3333-444444444444";

// Puts a known device in storage. The local data has to be made first, since the guild id is
// written into it, and that 42 comes back in the login form as "g".
void prepareDevice()
{
    DataStorage::makeLocalData();
    DataStorage::setUiid(DEVICE);
    DataStorage::getLocalData()->guildID = 42;
}

// The version stays empty until the callback runs. The count beside it lets a test show that a
// failed login did not report at all.
struct Login {
    std::optional<int> version;
    int calls = 0;
};

std::shared_ptr<Login> startLogin(NetHarness& net)
{
    // Shared with the callback, so a test may ignore the returned pointer and a late login still
    // has somewhere to write.
    auto login = std::make_shared<Login>();
    net.connector().login([login](int v) {
        login->version = v;
        ++login->calls;
    }, "vendor-id");
    return login;
}

// With no host given the rule covers each host, and as it sets no number of times it stays in
// force until the scenario is replaced.
json refuse(const std::string& servlet, const std::string& host = "")
{
    json rule = {{"servlet", servlet}, {"action", "refuse"}};
    if (!host.empty())
        rule["host"] = host;
    return rule;
}

// Keeps the order of the log, so that a comparison checks the fail-over sequence and not just the
// set of hosts.
std::vector<std::string> hostsOf(const std::vector<json>& requests)
{
    std::vector<std::string> hosts;
    for (const json& r : requests)
        hosts.push_back(r["host"]);
    return hosts;
}

} // namespace

// A bare host gets port 8443 for the secure servlets and 8080 for the plain ones. A host with its
// own port keeps it for both, and one that brings its scheme is used as it stands, so there even
// the login goes over plain http. Static resources follow the plain address.
TEST(LoginNet, ServletAddressesFollowTheHostsSchemeAndPort)
{
    struct Case {
        std::string host;
        std::string secure;
        std::string plain;
        std::string resource;
    };
    const Case cases[] = {
        {"game.test", "https://game.test:8443/pelm/", "http://game.test:8080/pelm/", "http://game.test:8080/pelm/static/a/b.png"},
        {"game.test:9000", "https://game.test:9000/pelm/", "http://game.test:9000/pelm/", "http://game.test:9000/pelm/static/a/b.png"},
        {"http://local.test:1", "http://local.test:1/pelm/", "http://local.test:1/pelm/", "http://local.test:1/pelm/static/a/b.png"},
    };
    NetHarness net;
    for (const Case& c : cases) {
        // The host is stored before the connector is reset and installed, so that the new one
        // starts out from it.
        DataStorage::setLastConnectedServletHost(c.host);
        tav::HttpConnector::resetForTests();
        tav::HttpConnector::install({net.shell, net.dialog, net.game, net.http});
        for (const char* servlet : {"entrance", "uiid", "takeover"})
            EXPECT_EQ(net.connector().getServletUrl(servlet), c.secure + servlet) << c.host;
        for (const char* servlet : {"main", "exlogin", "report"})
            EXPECT_EQ(net.connector().getServletUrl(servlet), c.plain + servlet) << c.host;
        EXPECT_EQ(net.connector().getServletResourceUrl("a/b.png"), c.resource);
    }
}

// The plain successful login. Afterwards the host is stored for the next start, the history of
// redirects is empty and the base address for resources points at the host that answered.
TEST(LoginNet, ALoginPostsTheFormAndOpensTheSession)
{
    NetHarness net(json{{"version", 1234}});
    prepareDevice();
    auto login = startLogin(net);
    EXPECT_TRUE(net.dialog->isOpened());
    ASSERT_TRUE(net.waitFor([&] { return login->version.has_value(); }));
    EXPECT_EQ(login->version, 1234);
    EXPECT_TRUE(net.connector().isLoggedIn());
    EXPECT_FALSE(net.dialog->isOpened());
    const auto entrance = net.standin().requests("entrance");
    ASSERT_EQ(entrance.size(), 1u);
    EXPECT_EQ(entrance[0]["port"], 8443);
    // Compares the whole form, so an extra field fails as well. The link fields "ei", "eo" and
    // "et" are absent because no account is linked.
    EXPECT_EQ(entrance[0]["form"], (json{{"u", DEVICE}, {"v", "1.0.0"}, {"p", "3"}, {"c", "31"}, {"i", "vendor-id"}, {"l", "ja"}, {"g", "42"}}));
    EXPECT_EQ(DataStorage::getLastConnectedServletHost(), net.host(101));
    EXPECT_TRUE(net.connector().loginHostHistory().empty());
    EXPECT_EQ(net.game->resourceUrlBase, "http://" + net.host(101) + ":8080/pelm/static/");
}

// Host 101 sends the login to 102, and 102 sends it back. The third request goes to a host already
// visited, so it carries an empty "n" field, which tells the server not to redirect again. Each
// rule works once, so that third request is a normal login.
TEST(LoginNet, ARedirectBackToAKnownHostAsksForNoFurtherRedirectAndRedirectsAreBounded)
{
    NetHarness net;
    json scenario = {{"entrance", json::array({
        {{"host", net.host(101)}, {"code", 7}, {"redirect", net.host(102)}, {"times", 1}},
        {{"host", net.host(102)}, {"code", 7}, {"redirect", net.host(101)}, {"times", 1}},
    })}};
    net.standin().setScenario(scenario);
    prepareDevice();
    auto login = startLogin(net);
    ASSERT_TRUE(net.waitFor([&] { return login->version.has_value(); }));
    const auto entrance = net.standin().requests("entrance");
    ASSERT_EQ(entrance.size(), 3u);
    EXPECT_EQ(hostsOf(entrance), (std::vector<std::string>{net.host(101), net.host(102), net.host(101)}));
    EXPECT_FALSE(entrance[1]["noRedirect"]);
    EXPECT_TRUE(entrance[2]["noRedirect"]);
    EXPECT_EQ(entrance[2]["form"]["n"], "");
    EXPECT_EQ(DataStorage::getLastConnectedServletHost(), net.host(101));

    // A server that redirects for ever meets the bound and the at-login dialog.
    net.standin().setScenario(json{{"entrance", json::array({{{"code", 7}, {"redirect", net.host(101)}}})}});
    auto endless = startLogin(net);
    ASSERT_TRUE(net.waitFor([&] { return net.dialog->showing().has_value(); }));
    EXPECT_EQ(net.dialog->showing()->kind, ConnectionDialog::TYPE_CONNECTION_ERROR_ATLOGIN);
    // The log runs on across scenarios: 3 requests from the login above, then 1 first attempt and
    // one for each permitted redirect.
    EXPECT_EQ(net.standin().requests("entrance").size(), 3u + 1 + tav::HttpConnector::LOGIN_REDIRECT_MAX);
    net.dialog->press(1);
    EXPECT_EQ(endless->calls, 0);

    // A redirect to anything but a plain host name is a malformed reply.
    net.standin().setScenario(json{{"entrance", json::array({{{"code", 7}, {"redirect", "http://elsewhere.test/"}}})}});
    startLogin(net);
    ASSERT_TRUE(net.waitFor([&] { return net.dialog->showing().has_value(); }));
    EXPECT_EQ(net.dialog->showing()->text, "<message.error.response_mismatch>");
}

// The stored host is tried first and then the whole default list, without leaving out the one
// already tried. With 102 stored that makes 102, 101, 102, 103.
TEST(LoginNet, AFailingLoginTriesTheStoredHostThenEachDefaultHostThenShowsTheAtLoginDialog)
{
    NetHarness net(json{{"faults", json::array({refuse("entrance")})}});
    prepareDevice();
    DataStorage::setLastConnectedServletHost(net.host(102));
    // The connector takes up the stored host when it is set up, so the one made with the harness
    // has to be replaced.
    tav::HttpConnector::resetForTests();
    tav::HttpConnector::install({net.shell, net.dialog, net.game, net.http});
    auto login = startLogin(net);
    ASSERT_TRUE(net.waitFor([&] { return net.dialog->showing().has_value(); }));
    EXPECT_EQ(hostsOf(net.standin().requests("entrance")),
              (std::vector<std::string>{net.host(102), net.host(101), net.host(102), net.host(103)}));
    EXPECT_EQ(net.dialog->showing()->kind, ConnectionDialog::TYPE_CONNECTION_ERROR_ATLOGIN);
    EXPECT_EQ(net.dialog->showing()->text, "<message.connection.error.atlogin>");
    // After the last host has failed the stored one is forgotten, and the next start does not
    // begin with it.
    EXPECT_EQ(DataStorage::getLastConnectedServletHost(), std::nullopt);
    net.dialog->press(0);
    EXPECT_EQ(net.shell->webViews, std::vector<std::string>{"rsrc/html/maintenance.html"});
    EXPECT_FALSE(net.dialog->isOpened());
    EXPECT_FALSE(net.connector().isResponseWaiting());
    // The retry count must be back at 0, or the next login would start with part of its attempts
    // used up.
    EXPECT_EQ(net.connector().loginRetryCount(), 0);
    net.settle(200);
    EXPECT_EQ(login->calls, 0);

    // The publisher edition: its own dialog kind and the locale's text, no page.
    net.shell->locale = "en";
    startLogin(net);
    ASSERT_TRUE(net.waitFor([&] { return net.dialog->showing().has_value(); }));
    EXPECT_EQ(net.dialog->showing()->kind, ConnectionDialog::TYPE_CONNECTION_ERROR_ATTOVAONELLOGIN);
    EXPECT_EQ(net.dialog->showing()->text, "<message.connection.error.atlogin.en>");
    // The log still holds the first login's four requests, so 8 means that the second login also
    // made four attempts.
    EXPECT_EQ(hostsOf(net.standin().requests("entrance")).size(), 8u);
}

// The current host 101 and the defaults 101 and 102 refuse, which leaves the fourth attempt, at
// 103, waiting on a slow server. Its watch ends at 20000: nothing shows at 19900, the dialog is up
// at 20100. The reply that comes after that must still log in, close the dialog and store host
// 103.
TEST(LoginNet, AnUnansweredLoginFailsOverAtItsWatchAndALateReplyStillLogsIn)
{
    NetHarness net;
    net.standin().setScenario(json{{"faults", json::array({
        refuse("entrance", net.host(101)), refuse("entrance", net.host(102)),
        {{"servlet", "entrance"}, {"host", net.host(103)}, {"action", "delay"}, {"ms", 1500}},
    })}});
    prepareDevice();
    auto login = startLogin(net);
    // The watch belongs to the fourth attempt, so the clock must stand still until that request
    // has arrived.
    ASSERT_TRUE(net.waitFor([&] { return net.standin().requests("entrance").size() == 4; }));
    EXPECT_FALSE(net.dialog->showing());
    net.advance(19900, 1000);
    EXPECT_FALSE(net.dialog->showing());
    net.advance(200);
    ASSERT_TRUE(net.dialog->showing());
    ASSERT_TRUE(net.waitFor([&] { return login->version.has_value(); }));
    EXPECT_FALSE(net.dialog->isOpened());
    EXPECT_EQ(DataStorage::getLastConnectedServletHost(), net.host(103));
    EXPECT_EQ(net.connector().servletHost(), net.host(103));
}

// A reply of 35 or 37 characters, or one that is a list, is a mismatch and gives the caller
// nothing. When no host answers, the caller gets an empty id instead, but not before the player
// has dealt with the dialog.
TEST(LoginNet, TheDeviceIdMustBe36CharactersAndFailsToAnEmptyIdOnEveryHost)
{
    for (const json& reply : {json(std::string(35, 'x')), json(std::string(37, 'x')), json::array({DEVICE})}) {
        NetHarness net(json{{"uiid", json::array({{{"reply", reply}}})}});
        std::optional<std::string> got;
        net.connector().generateUiid([&](const std::string& id) { got = id; }, 4);
        ASSERT_TRUE(net.waitFor([&] { return net.dialog->showing().has_value(); })) << reply.dump();
        EXPECT_EQ(net.dialog->showing()->text, "<message.error.response_mismatch>");
        EXPECT_FALSE(got);
    }
    // The first request gets an id, and the fault skips that one and refuses those that follow, so
    // one harness covers both success and failure.
    NetHarness net(json{{"uiid", json::array({{{"value", DEVICE}, {"times", 1}}})}, {"faults", json::array({{{"servlet", "uiid"}, {"action", "refuse"}, {"skip", 1}}})}});
    std::optional<std::string> got;
    net.connector().generateUiid([&](const std::string& id) { got = id; }, 4);
    ASSERT_TRUE(net.waitFor([&] { return got.has_value(); }));
    EXPECT_EQ(got, DEVICE);
    EXPECT_EQ(net.standin().requests("uiid")[0]["port"], 8443);

    // Three attempts with retryMax 2: the current host, then the default hosts 101 and 102.
    const std::vector<std::vector<std::string>> expected = {{net.host(101), net.host(101), net.host(102)},
                                                            {net.host(102), net.host(101), net.host(102)}};
    for (int button : {0, 1}) {
        got.reset();
        // The log keeps growing, so the requests of this round are those from here on. The second
        // round starts at 102 because the first one ended there.
        const size_t before = net.standin().requests("uiid").size();
        net.connector().generateUiid([&](const std::string& id) { got = id; }, 2);
        ASSERT_TRUE(net.waitFor([&] { return net.dialog->showing().has_value(); }));
        const auto hosts = hostsOf(net.standin().requests("uiid"));
        EXPECT_EQ(std::vector<std::string>(hosts.begin() + before, hosts.end()), expected[button]);
        EXPECT_EQ(net.dialog->showing()->kind, ConnectionDialog::TYPE_CONNECTION_ERROR_ATLOGIN);
        net.dialog->press(button);
        // Button 0 opens a page first, and the empty id is held back until it closes. Button 1
        // reports it at once.
        if (button == 0) {
            EXPECT_FALSE(got);
            net.shell->closeWebView();
        }
        EXPECT_EQ(got, "");
        EXPECT_EQ(net.connector().loginRetryCount(), 0);
    }
}

// Code 11 stops the login: the button opens the store's address for the platform, 0 for iOS and 1
// for Android here. The login callback does not run and the title is not entered, so the player
// can try again from the same place.
TEST(LoginNet, NeedUpdateSendsThePlayerToTheStoreOfThePlatform)
{
    NetHarness net(json{{"entrance", json::array({{{"code", 11}}})}});
    prepareDevice();
    for (const auto& [platform, url] : {std::pair{0, "https://example.test/url.appstore"}, std::pair{1, "https://example.test/url.googleplay"}}) {
        net.shell->platformNumber = platform;
        auto login = startLogin(net);
        ASSERT_TRUE(net.waitFor([&] { return net.dialog->showing().has_value(); }));
        EXPECT_EQ(net.dialog->showing()->kind, ConnectionDialog::TYPE_MESSAGE_CHECK);
        EXPECT_EQ(net.dialog->showing()->text, platform == 0 ? "<message.error.needupdate.ios>" : "<message.error.needupdate.android>");
        net.dialog->press(0);
        EXPECT_EQ(net.shell->browsed.back(), url);
        EXPECT_FALSE(net.dialog->isOpened());
        EXPECT_EQ(login->calls, 0);
        EXPECT_EQ(net.shell->titles, 0);
    }
}

// Code 18 offers another device id, but with no link set up on this side there is nothing to ask.
// The connector sets the override to 0, keeps its own id and logs in a second time without a
// dialog.
TEST(LoginNet, ALinkedAccountWithoutLinkTypeLogsInAgainAtOnce)
{
    NetHarness net(json{{"entrance", json::array({{{"code", 18}, {"uiid", LINKED_DEVICE}, {"times", 1}}})}});
    prepareDevice();
    auto login = startLogin(net);
    ASSERT_TRUE(net.waitFor([&] { return login->version.has_value(); }));
    EXPECT_EQ(net.standin().requests("entrance").size(), 2u);
    EXPECT_EQ(DataStorage::getExUiidOverried(), 0);
    EXPECT_EQ(DataStorage::getUiid(), DEVICE);
    EXPECT_TRUE(net.dialog->shown.empty());
}

// With a link set up, the same code 18 asks the player. Button 0 takes over the linked id and its
// locale, button 1 keeps the device, and both log in again. The second request tells the server
// the choice in "eo": 1 for the switch, 0 for staying.
TEST(LoginNet, TheReLinkPromptSwitchesAccountsAndLocaleOrKeepsThisDevice)
{
    for (int button : {0, 1}) {
        NetHarness net(json{{"entrance", json::array({{{"code", 18}, {"uiid", LINKED_DEVICE}, {"locale", "en"}, {"times", 1}}})}});
        net.game->accountLinkRule = true;
        net.game->texts["message.connection.reinterlock"] = "Link with %1?";
        net.game->texts["option.menu.option.interlock.0"] = "Play";
        prepareDevice();
        DataStorage::setExUiid("gp-1");
        // Override -1 and type 0 are what the first request must report as "eo" and "et".
        DataStorage::setExUiidOverride(-1, 0);
        auto login = startLogin(net);
        ASSERT_TRUE(net.waitFor([&] { return net.dialog->showing().has_value(); }));
        EXPECT_EQ(net.dialog->showing()->kind, ConnectionDialog::TYPE_MESSAGE_CONFIRM);
        // The %1 is filled with the name of the link service, here the text whose key ends in 0,
        // the link type set above.
        EXPECT_EQ(net.dialog->showing()->text, "Link with Play?");
        EXPECT_EQ(net.dialog->showing()->size, 21);
        // The prompt needs the player's input, so the screen must already be unlocked when it
        // shows.
        const int unlocks = net.shell->unlocks;
        EXPECT_GT(unlocks, 0);
        net.dialog->press(button);
        ASSERT_TRUE(net.waitFor([&] { return login->version.has_value(); })) << button;
        const auto entrance = net.standin().requests("entrance");
        ASSERT_EQ(entrance.size(), 2u);
        EXPECT_EQ(entrance[0]["form"]["ei"], "gp-1");
        EXPECT_EQ(entrance[0]["form"]["eo"], "-1");
        EXPECT_EQ(entrance[0]["form"]["et"], "0");
        if (button == 0) {
            EXPECT_EQ(entrance[1]["form"]["u"], LINKED_DEVICE);
            EXPECT_EQ(entrance[1]["form"]["eo"], "1");
            EXPECT_EQ(entrance[1]["form"]["l"], "en");
            EXPECT_EQ(DataStorage::getUiid(), LINKED_DEVICE);
            // A new locale has to reach the game's texts, the shell and the stored data alike, and
            // the common interface is built again. If one were left out, the screens and the next
            // login would disagree on the language.
            EXPECT_EQ(net.game->localeSetups, std::vector<std::string>{"en"});
            EXPECT_EQ(net.shell->locale, "en");
            EXPECT_EQ(DataStorage::getLocalData()->locale, "en");
            // The guild belonged to the old account, so the 42 set up earlier must not go along
            // with the new id.
            EXPECT_EQ(DataStorage::getLocalData()->guildID, -1);
            EXPECT_EQ(net.shell->commonUiInits, 1);
        } else {
            EXPECT_EQ(entrance[1]["form"]["u"], DEVICE);
            EXPECT_EQ(entrance[1]["form"]["eo"], "0");
            EXPECT_EQ(DataStorage::getUiid(), DEVICE);
            EXPECT_TRUE(net.game->localeSetups.empty());
            EXPECT_EQ(DataStorage::getLocalData()->locale, "ja");
        }
        // Both answers last for one login: after it the override is back at -1, while the link
        // type is kept.
        EXPECT_EQ(DataStorage::getExUiidOverried(), -1);
        EXPECT_EQ(DataStorage::getExUiidType(), 0);
    }
}

// The reply is well formed but for its key of 15 bytes. The login must fail as a whole, with no
// session left half open, and the trace names the length and not the bytes.
TEST(LoginNet, AKeyOfTheWrongLengthTakesTheErrorPathAndOpensNoSession)
{
    NetHarness net(json{{"entrance", json::array({{{"reply", json::array({json::array({14, 3}), "sid", json{{"bytes", json::array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})}}, "http://x/"})}}})}});
    prepareDevice();
    auto login = startLogin(net);
    ASSERT_TRUE(net.waitFor([&] { return net.dialog->showing().has_value(); }));
    EXPECT_EQ(net.dialog->showing()->text, "<message.error.response_mismatch>");
    EXPECT_FALSE(net.connector().isLoggedIn());
    EXPECT_EQ(login->calls, 0);
    ASSERT_FALSE(net.shell->traces.empty());
    EXPECT_EQ(net.shell->traces.back(), "key length must be 16 : 15");
}

// A wrong password is an answer and not a connection error, so result 21 reaches the caller in the
// same way as the success, 25. On success the reply is a list: result and user id in an inner
// list, then the device id, then the locale.
TEST(LoginNet, TakeOverPostsCodePasswordAndPlatformAndReportsEveryOutcome)
{
    NetHarness net(json{{"takeover", json::array({{{"code", "123456789"}, {"password", "pw12"}, {"result", 25}, {"uid", 77}, {"uiid", LINKED_DEVICE}, {"locale", "en"}}})}});
    struct Case {
        std::string code;
        std::string password;
        int result;
    };
    for (const Case& c : {Case{"123456789", "pw12", 25}, Case{"123456789", "wrong", 21}}) {
        std::optional<Value> reply;
        net.connector().useTakeoverCode(c.code, c.password, DEVICE, [&](const Value& r) { reply = r; });
        ASSERT_TRUE(net.waitFor([&] { return reply.has_value(); }));
        ASSERT_TRUE(reply->isList());
        EXPECT_EQ(reply->asList()[0].asList()[0].asNumber(), c.result);
        if (c.result == 25) {
            EXPECT_EQ(reply->asList()[0].asList()[1].asNumber(), 77);
            EXPECT_EQ(reply->asList()[1].asText(), LINKED_DEVICE);
            EXPECT_EQ(reply->asList()[2].asText(), "en");
        }
    }
    const auto posted = net.standin().requests("takeover");
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0]["port"], 8443);
    EXPECT_EQ(posted[0]["form"], (json{{"t", "123456789"}, {"u", DEVICE}, {"tp", "w"}, {"pwt", "pw12"}}));

    // Unanswered, it gives up at its watch and tells the caller with a null reply.
    net.standin().setScenario(json{{"faults", json::array({{{"servlet", "takeover"}, {"action", "noAnswer"}, {"ms", 3000}}})}});
    std::optional<Value> reply;
    net.connector().useTakeoverCode("123456789", "pw12", DEVICE, [&](const Value& r) { reply = r; });
    // The two requests made above are still in the log, so this one is the third.
    ASSERT_TRUE(net.waitFor([&] { return net.standin().requests("takeover").size() == 3; }));
    // 20100 is just past this request's watch at 20000. The null reply is delivered while the
    // clock moves, so no wait is needed before the check.
    net.advance(20100, 1000);
    ASSERT_TRUE(reply.has_value());
    EXPECT_TRUE(reply->isNull());
    EXPECT_FALSE(net.dialog->isOpened());
    EXPECT_FALSE(net.connector().isResponseWaiting());
}

// Without the rule or without a linked id the check answers false before it returns and sends
// nothing. With both it asks the server, and what it leaves in the override decides what the next
// login sends.
TEST(LoginNet, TheAccountLinkCheckAsksOnlyWithALinkAndItsAnswerShapesTheNextLogin)
{
    NetHarness net;
    prepareDevice();
    std::optional<bool> result;
    net.connector().checkExterUiid([&](bool r) { result = r; });
    EXPECT_EQ(result, false);
    net.game->accountLinkRule = true;
    result.reset();
    net.connector().checkExterUiid([&](bool r) { result = r; });
    EXPECT_EQ(result, false);
    EXPECT_TRUE(net.standin().requests("exlogin").empty());

    DataStorage::setExUiid("gp-1");
    DataStorage::setExUiidOverride(-1, 0);
    // Code 14 and the unknown 99 lead to the same false, so a code the connector has no case for
    // does not count as a re-link.
    for (const json& answer : {json{{"code", 14}}, json{{"code", 99}}}) {
        net.standin().setScenario(json{{"exlogin", json::array({answer})}});
        result.reset();
        net.connector().checkExterUiid([&](bool r) { result = r; });
        // The override turns to 3 as soon as the check is sent, before there is an answer.
        EXPECT_EQ(DataStorage::getExUiidOverried(), 3);
        ASSERT_TRUE(net.waitFor([&] { return result.has_value(); }));
        EXPECT_EQ(result, false);
        // Put back by hand, because the next round's form has to carry -1 again.
        DataStorage::setExUiidOverride(-1, 0);
    }
    const auto checks = net.standin().requests("exlogin");
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[0]["port"], 8080);
    EXPECT_EQ(checks[0]["form"], (json{{"u", DEVICE}, {"ei", "gp-1"}, {"eo", "-1"}, {"et", "0"}}));

    // After a check the next login sends no link fields and sets the override to 0.
    DataStorage::setExUiidOverride(3, 0);
    auto login = startLogin(net);
    ASSERT_TRUE(net.waitFor([&] { return login->version.has_value(); }));
    // The check has already told the server about the link, so the login leaves the whole group of
    // link fields out.
    EXPECT_FALSE(net.standin().requests("entrance").back()["form"].contains("ei"));
    EXPECT_EQ(DataStorage::getExUiidOverried(), 0);

    // A re-link accepted from the check switches the device and keeps the linked id.
    net.standin().setScenario(json{{"exlogin", json::array({{{"code", 18}, {"uiid", LINKED_DEVICE}}})}});
    result.reset();
    net.connector().checkExterUiid([&](bool r) { result = r; });
    ASSERT_TRUE(net.waitFor([&] { return net.dialog->showing().has_value(); }));
    net.dialog->press(0);
    // The button reports true straight away. Unlike the prompt during a login, this one leaves the
    // override at 1 for the login that follows.
    EXPECT_EQ(result, true);
    EXPECT_EQ(DataStorage::getUiid(), LINKED_DEVICE);
    EXPECT_EQ(DataStorage::getExUiid(), "gp-1");
    EXPECT_EQ(DataStorage::getExUiidOverried(), 1);
}
