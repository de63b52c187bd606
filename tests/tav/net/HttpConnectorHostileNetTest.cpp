// The connection against peers that misbehave on purpose: a server that fails TLS verification,
// and a packet reply that never ends.
#include "support/NetHarness.h"

#include "platform/http/curl/CurlHttpClient.h"
#include "tav/net/ConnectionDialog.h"
#include "tav/net/HttpConnector.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/net/StrellPacketUtil.h"

#include <gtest/gtest.h>

using nlohmann::json;
using strelltest::NetHarness;
using tav::ConnectionDialog;
using tav::HttpConnector;

namespace {

// The harness's connection, with an HTTP client that trusts only the system's authorities: the
// stand-in's certificate then fails verification.
void untrusting(NetHarness& net)
{
    net.http = std::make_shared<plat::CurlHttpClient>(plat::CurlSettings{});
    HttpConnector::resetForTests();
    HttpConnector::install({net.shell, net.dialog, net.game, net.http});
}

} // namespace

TEST(HttpConnectorHostileNet, AServerFailingTlsVerificationEndsInTheAtLoginDialogAtOnce)
{
    struct Case {
        const char* request;
        std::function<void(HttpConnector&)> start;
    };
    const Case cases[] = {
        {"login", [](HttpConnector& c) { c.login([](int) { ADD_FAILURE() << "logged in"; }, "vendor-id"); }},
        {"device id", [](HttpConnector& c) { c.generateUiid([](const std::string&) {}, 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        NetHarness net;
        untrusting(net);
        testing::internal::CaptureStderr();
        c.start(net.connector());
        // No game time passes: neither the attempt's watch nor a fail-over decides.
        const bool shown = net.waitFor([&] { return net.dialog->showing().has_value(); });
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(shown);
        EXPECT_EQ(net.dialog->showing()->kind, ConnectionDialog::TYPE_CONNECTION_ERROR_ATLOGIN);
        EXPECT_EQ(net.connector().servletHost(), net.host(101)) << "no other host is tried";
        EXPECT_NE(log.find("HttpConnector: the server failed TLS verification"), std::string::npos) << log;
        EXPECT_EQ(log.find("certificate problem"), std::string::npos) << log;
        EXPECT_EQ(net.http->activeCount(), 0u);
        net.dialog->press(1);
        EXPECT_FALSE(net.dialog->isOpened());
    }
}

TEST(HttpConnectorHostileNet, AnEndlessPacketReplyIsCutAtItsLimitAndEndsInTheConnectionDialog)
{
    NetHarness net(json{{"faults", json::array({{{"servlet", "main"}, {"action", "endless"}}})}});
    net.login();
    bool answered = false;
    net.connector().sendRequest(tav::StrellPacketUtil::createWithInt(tav::ServletConstants::PACKET_ENTER_GARAGE, {}),
                                [&](const tav::Value&) { answered = true; });
    ASSERT_TRUE(net.waitFor([&] { return net.http->activeCount() == 0; }, 20000)) << "the reply never ended";
    const size_t limit = plat::HttpLimits::defaults()[size_t(plat::HttpKind::Packet)].maxBytes;
    EXPECT_LE(net.http->largestReply(), limit);
    EXPECT_GT(net.http->largestReply(), limit / 2);
    // The cut reply counts as no reply: resend, then the connection-error dialog.
    net.advance(HttpConnector::CONFIRM_RETRY_TIME);
    ASSERT_TRUE(net.dialog->showing().has_value());
    EXPECT_EQ(net.dialog->showing()->kind, ConnectionDialog::TYPE_CONNECTION_ERROR);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(net.waitFor([&] { return net.standin().requests("main").size() == 2; })) << "one resend";
}
