// The stand-in game server: binds the loopback addresses it is given (HTTPS and plain HTTP),
// answers as StandinServer says, and stops by itself. docs/standin-server.md tells how to run it.
#include "StandinServer.h"

#include "platform/crypto/Crypto.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <zlib.h>

namespace {

struct Options {
    std::vector<std::string> https;
    std::vector<std::string> http;
    std::string cert;
    std::string key;
    std::string scenario;
    std::string staticRoot;
    std::string log;
    std::string game;
    std::string state;
    // The fake store's signing key, as hex digits.
    std::string storeKey;
    int lifetimeSeconds = 300;
    bool stopOnStdinEof = false;
};

[[noreturn]] void usage(const std::string& problem)
{
    std::cerr << "standin-server: " << problem << "\n"
              << "usage: standin-server [--https ADDR:PORT]... [--http ADDR:PORT]... [--cert FILE --key FILE]\n"
              << "                      [--scenario FILE] [--static DIR] [--log FILE] [--game DIR] [--state FILE] [--lifetime SECONDS]\n"
              << "                      [--store-key HEX] [--stop-on-stdin-eof]\n";
    std::exit(2);
}

Options parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                usage(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--https")
            options.https.push_back(value());
        else if (arg == "--http")
            options.http.push_back(value());
        else if (arg == "--cert")
            options.cert = value();
        else if (arg == "--key")
            options.key = value();
        else if (arg == "--scenario")
            options.scenario = value();
        else if (arg == "--static")
            options.staticRoot = value();
        else if (arg == "--log")
            options.log = value();
        else if (arg == "--game")
            options.game = value();
        else if (arg == "--state")
            options.state = value();
        else if (arg == "--store-key")
            options.storeKey = value();
        else if (arg == "--lifetime")
            options.lifetimeSeconds = std::atoi(value().c_str());
        else if (arg == "--stop-on-stdin-eof")
            options.stopOnStdinEof = true;
        else
            usage("unknown option " + arg);
    }
    if (options.https.empty() && options.http.empty())
        usage("nothing to listen on");
    if (!options.https.empty() && (options.cert.empty() || options.key.empty()))
        usage("--https needs --cert and --key");
    if (options.lifetimeSeconds <= 0 || options.lifetimeSeconds > 3600)
        usage("--lifetime must be 1 to 3600 seconds");
    try {
        plat::Crypto::hexDecode(options.storeKey);
    } catch (const plat::CryptoError&) {
        usage("--store-key needs hex digits");
    }
    return options;
}

// Only 127.0.0.0/8 and ::1: the stand-in never listens where another machine could reach it.
bool isLoopback(const std::string& address)
{
    in_addr v4{};
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, address.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

std::pair<std::string, int> splitAddress(const std::string& text)
{
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos)
        usage("address " + text + " needs a port");
    std::string host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    if (!isLoopback(host))
        usage("refusing to listen on " + host + ": only loopback addresses");
    return {host, std::atoi(text.c_str() + colon + 1)};
}

std::string percentDecode(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() + 0 && std::isxdigit(static_cast<unsigned char>(text[i + 1]))
                   && std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> parseForm(const std::string& body)
{
    std::vector<std::pair<std::string, std::string>> form;
    size_t start = 0;
    while (start < body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos)
            end = body.size();
        const std::string pair = body.substr(start, end - start);
        const size_t eq = pair.find('=');
        if (!pair.empty())
            form.emplace_back(percentDecode(pair.substr(0, eq)), eq == std::string::npos ? "" : percentDecode(pair.substr(eq + 1)));
        start = end + 1;
    }
    return form;
}

std::atomic<bool> stopping{false};

// Far beyond any limit of the client's, yet an end: a client that keeps reading still stops.
constexpr uint64_t ENDLESS_BOUND = uint64_t(8) << 30;

void pause(int millis)
{
    for (int waited = 0; waited < millis && !stopping; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

bool sendEndless(httplib::DataSink& sink)
{
    static const std::string chunk(64 * 1024, 'x');
    for (uint64_t sent = 0; sent < ENDLESS_BOUND && !stopping; sent += chunk.size())
        if (!sink.write(chunk.data(), chunk.size()))
            return false;
    sink.done();
    return true;
}

// A gzip stream of zeros, made as it goes: about a thousandth of the bytes it expands to.
bool sendGzipBomb(httplib::DataSink& sink, uint64_t expanded)
{
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    std::vector<unsigned char> zeros(1 << 20, 0);
    std::vector<unsigned char> out(1 << 16);
    uint64_t fed = 0;
    bool ok = true;
    for (bool last = false; ok && !last && !stopping;) {
        const size_t n = size_t(std::min<uint64_t>(zeros.size(), expanded - fed));
        fed += n;
        last = fed >= expanded;
        z.next_in = zeros.data();
        z.avail_in = unsigned(n);
        do {
            z.next_out = out.data();
            z.avail_out = unsigned(out.size());
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            const size_t have = out.size() - z.avail_out;
            if (have > 0 && !sink.write(reinterpret_cast<const char*>(out.data()), have))
                ok = false;
        } while (ok && z.avail_out == 0);
    }
    deflateEnd(&z);
    if (ok)
        sink.done();
    return ok;
}

bool sendTrickle(httplib::DataSink& sink, int bytesPerSecond, int seconds)
{
    const std::string piece(size_t(bytesPerSecond), 't');
    for (int second = 0; second < seconds && !stopping; ++second) {
        if (!sink.write(piece.data(), piece.size()))
            return false;
        pause(1000);
    }
    sink.done();
    return true;
}

void answer(const standin::Outgoing& out, httplib::Response& response)
{
    // The clock moves only when told, so a play that stops telling it would hold a reply for ever:
    // the real-time bound of every hold stands over it.
    if (out.holdMillis > 0)
        standin::GameClock::holdUntil(standin::GameClock::wallMillis() + out.holdMillis, 30000, stopping);
    pause(out.delayMillis);
    response.status = out.status;
    if (out.status != 200)
        return;
    using Kind = standin::Stream::Kind;
    const standin::Stream stream = out.stream;
    switch (stream.kind) {
    case Kind::None:
        response.set_content(out.body, "application/octet-stream");
        return;
    case Kind::Endless:
        response.set_chunked_content_provider("application/octet-stream",
                                              [](size_t, httplib::DataSink& sink) { return sendEndless(sink); });
        return;
    case Kind::GzipBomb:
        response.set_header("Content-Encoding", "gzip");
        response.set_chunked_content_provider(
            "application/octet-stream", [stream](size_t, httplib::DataSink& sink) { return sendGzipBomb(sink, stream.expandedBytes); });
        return;
    case Kind::Trickle:
        response.set_chunked_content_provider("application/octet-stream", [stream](size_t, httplib::DataSink& sink) {
            return sendTrickle(sink, stream.bytesPerSecond, stream.seconds);
        });
        return;
    }
}

void route(httplib::Server& server, standin::StandinServer& standin)
{
    server.Post(R"(/pelm/([A-Za-z]+))", [&standin](const httplib::Request& request, httplib::Response& response) {
        standin::Incoming incoming{request.matches[1], request.local_addr, request.local_port,
                                   request.get_header_value("Host"), parseForm(request.body), ""};
        answer(standin.handle(incoming), response);
    });
    server.Get(R"(/pelm/static/(.+))", [&standin](const httplib::Request& request, httplib::Response& response) {
        answer(standin.staticAnswer(request.matches[1], request.local_addr), response);
    });
    // A scripted play tells the program's time ({"wallMs": N}) before each of its requests; the
    // answer is the time the game now follows, from which a restarted client goes on, and the
    // replies still held back at that time, for which the play lets its clock go on.
    server.Post("/standin/clock", [](const httplib::Request& request, httplib::Response& response) {
        try {
            const auto told = nlohmann::json::parse(request.body).at("wallMs").get<int64_t>();
            const int64_t followed = standin::GameClock::follow(told);
            response.set_content(nlohmann::json{{"wallMs", followed}, {"held", standin::GameClock::heldReplies()}}.dump(),
                                 "application/json");
        } catch (const std::exception& error) {
            response.status = 400;
            response.set_content(error.what(), "text/plain");
        }
    });
    server.Post("/standin/scenario", [&standin](const httplib::Request& request, httplib::Response& response) {
        try {
            standin.replaceScenario(nlohmann::json::parse(request.body));
            response.set_content("ok", "text/plain");
        } catch (const std::exception& error) {
            response.status = 400;
            response.set_content(error.what(), "text/plain");
        }
    });
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    nlohmann::json scenario = nlohmann::json::object();
    if (!options.scenario.empty()) {
        std::ifstream in(options.scenario);
        if (!in)
            usage("cannot read " + options.scenario);
        scenario = nlohmann::json::parse(in);
    }
    standin::StandinServer standin(scenario, options.staticRoot, options.log, options.game);
    standin.setStoreKey(options.storeKey);
    if (!options.state.empty()) {
        try {
            standin.keepStateIn(options.state);
        } catch (const std::exception& error) {
            std::cerr << "standin-server: " << error.what() << "\n";
            return 1;
        }
    }

    std::vector<std::unique_ptr<httplib::Server>> servers;
    std::vector<std::thread> threads;
    auto listen = [&](const std::string& spec, bool secure) {
        const auto [host, port] = splitAddress(spec);
        std::unique_ptr<httplib::Server> server;
        if (secure)
            server = std::make_unique<httplib::SSLServer>(options.cert.c_str(), options.key.c_str());
        else
            server = std::make_unique<httplib::Server>();
        if (!server->is_valid())
            usage("cannot use the certificate " + options.cert);
        // Idle keep-alive connections end soon, so a stop never waits long for them.
        server->set_keep_alive_timeout(1);
        // An address another server holds is refused rather than shared (the library's default
        // shares ports): two stand-ins would split the connections between them.
        server->set_socket_options([](socket_t sock) {
            int yes = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const void*>(&yes), sizeof(yes));
        });
        route(*server, standin);
        const int bound = port == 0 ? server->bind_to_any_port(host) : (server->bind_to_port(host, port) ? port : -1);
        if (bound <= 0) {
            std::cerr << "standin-server: cannot listen on " << spec << "\n";
            std::exit(1);
        }
        if (!secure)
            standin.setHttpPort(host, bound);
        std::cout << "listening " << (secure ? "https " : "http ") << host << ":" << bound << std::endl;
        httplib::Server* raw = server.get();
        servers.push_back(std::move(server));
        threads.emplace_back([raw] { raw->listen_after_bind(); });
    };
    for (const std::string& spec : options.http)
        listen(spec, false);
    for (const std::string& spec : options.https)
        listen(spec, true);
    std::cout << "ready" << std::endl;

    std::signal(SIGTERM, [](int) { stopping = true; });
    std::signal(SIGINT, [](int) { stopping = true; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.lifetimeSeconds);
    while (!stopping && std::chrono::steady_clock::now() < deadline) {
        if (options.stopOnStdinEof) {
            pollfd fd{STDIN_FILENO, POLLIN, 0};
            if (poll(&fd, 1, 100) > 0) {
                char buffer[256];
                if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
                    break;
            }
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    stopping = true;
    for (auto& server : servers)
        server->stop();
    for (auto& thread : threads)
        thread.join();
    return 0;
}
