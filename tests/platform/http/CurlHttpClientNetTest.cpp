/*
 * Runs CurlHttpClient against real HTTP and TLS servers on loopback and checks replies,
 * certificate checks, failures, cancelling and size limits. The fixture makes certificates in a
 * temporary directory, starts both servers with the same routes, and builds settings that trust
 * the test CA. The servers answer on their own threads, but completions arrive only while the test
 * thread calls pump, so the tests loop over pump until a completion has set a local variable or a
 * deadline passes.
 */
#include "platform/http/curl/CurlHttpClient.h"

#include "support/TempDir.h"
#include "support/TestCertificates.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <optional>
#include <thread>

using namespace std::chrono_literals;
using plat::CurlHttpClient;
using plat::CurlSettings;
using plat::HttpFailure;
using plat::HttpRequest;
using plat::HttpResult;

namespace {

// A plain and a TLS server on 127.0.0.1, each on a port the system picks.
class LoopbackServers {
public:
    explicit LoopbackServers(const strelltest::TestCertificates& certs)
        : tls_(certs.certFile.c_str(), certs.keyFile.c_str())
    {
        // The cast gives both pointers one type, which the braced list needs. Routes go in before
        // the threads start, so no request meets a half-filled table.
        for (httplib::Server* server : {&plain_, static_cast<httplib::Server*>(&tls_)})
            route(*server);
        plainPort_ = plain_.bind_to_any_port("127.0.0.1");
        tlsPort_ = tls_.bind_to_any_port("127.0.0.1");
        threads_.emplace_back([this] { plain_.listen_after_bind(); });
        threads_.emplace_back([this] { tls_.listen_after_bind(); });
    }
    ~LoopbackServers()
    {
        // Each thread sits in listen_after_bind until its server is stopped, so both stops come
        // before the joins, which would otherwise wait for good.
        plain_.stop();
        tls_.stop();
        for (auto& thread : threads_)
            thread.join();
    }
    int plainPort() const { return plainPort_; }
    int tlsPort() const { return tlsPort_; }

private:
    static void route(httplib::Server& server)
    {
        // Sends back the raw body and two request headers, parted by bars, so the test sees the
        // form as it was encoded, before any decoding.
        server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            std::string reply = request.body + "|" + request.get_header_value("Cache-Control") + "|"
                + request.get_header_value("Content-Type");
            response.set_content(reply, "application/octet-stream");
        });
        server.Get("/bin", [](const httplib::Request&, httplib::Response& response) {
            // One of each byte value, with 0 first, so a client that stops at a zero byte is
            // caught.
            std::string bytes(256, '\0');
            for (int i = 0; i < 256; ++i)
                bytes[i] = static_cast<char>(i);
            response.set_content(bytes, "application/octet-stream");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
        server.Get("/loop", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/loop"); });
        server.Get("/hop", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/bin"); });
        server.Get("/declared", [](const httplib::Request&, httplib::Response& response) {
            // set_content announces the length up front, so an oversized reply can be refused from
            // its header.
            response.set_content(std::string(5000, 'd'), "application/octet-stream");
        });
        server.Get("/chunked", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
                // 10 x 500 gives the same 5000 bytes as /declared, but chunked encoding states no
                // total, so the client has to count as data arrives. A write can fail once the
                // client has hung up, and returning false then ends the reply.
                const std::string piece(500, 'c');
                for (int i = 0; i < 10; ++i)
                    if (!sink.write(piece.data(), piece.size()))
                        return false;
                sink.done();
                return true;
            });
        });
        server.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
            // Longer than the 1000 the idleness test sets, and well under the 15 s fetch allows.
            std::this_thread::sleep_for(2500ms);
            response.set_content("late", "text/plain");
        });
    }

    httplib::Server plain_;
    httplib::SSLServer tls_;
    int plainPort_ = 0;
    int tlsPort_ = 0;
    std::vector<std::thread> threads_;
};

class CurlHttpClientNet : public ::testing::Test {
protected:
    CurlHttpClientNet()
        : certs_(strelltest::TestCertificates::make(dir_.str(), {"good.test"}, {"127.0.0.1"}))
        , servers_(certs_)
    {
    }

    std::string plainUrl(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(servers_.plainPort()) + path;
    }
    std::string tlsUrl(const std::string& host, const std::string& path) const
    {
        return "https://" + host + ":" + std::to_string(servers_.tlsPort()) + path;
    }
    CurlSettings trusting() const
    {
        CurlSettings settings;
        settings.caFile = certs_.caFile;
        const std::string port = std::to_string(servers_.tlsPort());
        settings.resolve = {"good.test:" + port + ":127.0.0.1", "bad.test:" + port + ":127.0.0.1"};
        return settings;
    }

    // Pumps until the request completes; bounded in time so a fault cannot hang the suite.
    static HttpResult fetch(CurlHttpClient& client, HttpRequest request)
    {
        std::optional<HttpResult> result;
        client.start(std::move(request), [&](HttpResult&& r) { result = std::move(r); });
        const auto deadline = std::chrono::steady_clock::now() + 15s;
        while (!result && std::chrono::steady_clock::now() < deadline) {
            client.pump();
            std::this_thread::sleep_for(2ms);
        }
        if (!result)
            ADD_FAILURE() << "no completion for " << request.url;
        // A wait that ran out still yields a failure result, so the caller's own checks can go on
        // after the reported one.
        return result.value_or(HttpResult{HttpFailure::Transport, 0, {}, "never completed"});
    }

    // Order matters: the certificates are made in dir_ and the servers load them, so each member
    // needs the ones above it. Destruction runs in reverse and stops the servers before the
    // directory object goes.
    strelltest::TempDir dir_;
    strelltest::TestCertificates certs_;
    LoopbackServers servers_;
};

HttpRequest get(std::string url) { return HttpRequest{HttpRequest::Method::Get, std::move(url), {}}; }

} // namespace

TEST_F(CurlHttpClientNet, PostsAnEncodedFormAndReadsBinaryReplies)
{
    CurlHttpClient client(trusting());
    // Space, &, + and = have meanings of their own in a form, so they must arrive escaped, and an
    // empty value must keep its n= part.
    HttpRequest post{HttpRequest::Method::Post, plainUrl("/echo"), {{"s", "a b&c"}, {"e", "x+/="}, {"n", ""}}};
    const HttpResult echoed = fetch(client, post);
    ASSERT_EQ(echoed.failure, HttpFailure::None) << echoed.error;
    EXPECT_EQ(std::string(echoed.body.begin(), echoed.body.end()),
              "s=a%20b%26c&e=x%2B%2F%3D&n=|no-cache|application/x-www-form-urlencoded");

    for (const std::string& url : {plainUrl("/bin"), plainUrl("/hop"), tlsUrl("good.test", "/bin")}) {
        const HttpResult binary = fetch(client, get(url));
        ASSERT_EQ(binary.failure, HttpFailure::None) << url << ": " << binary.error;
        EXPECT_EQ(binary.status, 200);
        ASSERT_EQ(binary.body.size(), 256u) << url;
        EXPECT_EQ(binary.body[0], 0);
        EXPECT_EQ(binary.body[255], 255);
    }
}

TEST_F(CurlHttpClientNet, VerifiesThePeerAndItsNameAgainstTheConfiguredCa)
{
    CurlHttpClient trusted(trusting());
    EXPECT_EQ(fetch(trusted, get(tlsUrl("127.0.0.1", "/bin"))).failure, HttpFailure::None);
    EXPECT_EQ(fetch(trusted, get(tlsUrl("bad.test", "/bin"))).failure, HttpFailure::Security);

    CurlSettings systemStore = trusting();
    // The name good.test matches the certificate, so with the CA file cleared the failure has to
    // come from the unknown issuer.
    systemStore.caFile.clear();
    CurlHttpClient untrusted(systemStore);
    EXPECT_EQ(fetch(untrusted, get(tlsUrl("good.test", "/bin"))).failure, HttpFailure::Security);
}

TEST_F(CurlHttpClientNet, RefusalErrorStatusRedirectLoopAndIdlenessAreTransportFailures)
{
    CurlSettings settings = trusting();
    // /loop redirects to itself without end, so this limit is what stops it.
    settings.maxRedirects = 3;
    CurlHttpClient client(settings);
    client.setDefaults({1000, true});
    // A port that was bound and released is as good as a refusing host on loopback.
    int closedPort = 0;
    {
        httplib::Server probe;
        closedPort = probe.bind_to_any_port("127.0.0.1");
    }
    for (const std::string& url : {"http://127.0.0.1:" + std::to_string(closedPort) + "/x", plainUrl("/missing"),
                                   plainUrl("/loop"), plainUrl("/slow")}) {
        const HttpResult result = fetch(client, get(url));
        EXPECT_EQ(result.failure, HttpFailure::Transport) << url;
        EXPECT_TRUE(result.body.empty()) << url;
        EXPECT_FALSE(result.error.empty()) << url;
    }
}

TEST_F(CurlHttpClientNet, CompletionsRunOnlyInsidePumpAndNeverAfterCancel)
{
    CurlHttpClient client(trusting());
    int completions = 0;
    bool chainedDone = false;
    const auto cancelled = client.start(get(plainUrl("/bin")), [&](HttpResult&&) { ++completions; });
    client.start(get(plainUrl("/bin")), [&](HttpResult&& first) {
        ++completions;
        EXPECT_EQ(first.failure, HttpFailure::None);
        // A completion may start the next transfer.
        client.start(get(plainUrl("/bin")), [&](HttpResult&&) { chainedDone = true; });
    });
    EXPECT_EQ(client.activeCount(), 2u);
    // Cancelled before the first pump, so its callback must never run. The second cancel names an
    // id that matches no request and must leave the other transfer alone.
    client.cancel(cancelled);
    client.cancel(999999);
    EXPECT_EQ(completions, 0);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Waiting for the chained request, the last one started, gives a wrongly kept completion time
    // to show up as a count of 2.
    while (!chainedDone && std::chrono::steady_clock::now() < deadline) {
        client.pump();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_TRUE(chainedDone);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(client.activeCount(), 0u);
}

TEST_F(CurlHttpClientNet, AReplyOverItsKindsMaximumFailsHoldingAtMostTheMaximum)
{
    CurlSettings settings = trusting();
    settings.limits[size_t(plat::HttpKind::Document)].maxBytes = 1024;
    CurlHttpClient client(settings);
    for (const char* path : {"/declared", "/chunked"}) {
        HttpRequest request = get(plainUrl(path));
        request.kind = plat::HttpKind::Document;
        const HttpResult result = fetch(client, request);
        EXPECT_EQ(result.failure, HttpFailure::Transport) << path;
        EXPECT_EQ(result.error, "reply over 1024 bytes") << path;
        EXPECT_TRUE(result.body.empty()) << path;
    }
    // Read before the next fetch, whose permitted 5000 bytes could raise it.
    EXPECT_LE(client.largestReply(), 1024u);
    // Another kind keeps its own, larger maximum.
    const HttpResult packet = fetch(client, get(plainUrl("/declared")));
    EXPECT_EQ(packet.failure, HttpFailure::None);
    EXPECT_EQ(packet.received, 5000u);
}
