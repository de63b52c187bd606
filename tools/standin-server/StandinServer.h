// The game server's stand-in: the servlets under "/pelm/" and static files under
// "/pelm/static/", answering from a scenario (JSON) with injectable faults, a request log, and
// resends answered from a cache by session and sequence. Thread-safe: the HTTP listeners call
// it from their worker threads.
#pragma once

#include "GameModel.h"

#include "tav/data/compati/Value.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace standin {

struct Incoming {
    std::string servlet;
    // The listener's own address, which names the host in scenario rules.
    std::string localAddress;
    int localPort = 0;
    std::string hostHeader;
    std::vector<std::pair<std::string, std::string>> form;
    // Static files only: the path under "/pelm/static/".
    std::string path;
};

// A body made while it is sent, for the peers that misbehave on purpose: one that never ends,
// a small gzip body that expands to a huge one, or a few bytes a second.
struct Stream {
    enum class Kind { None, Endless, GzipBomb, Trickle };
    Kind kind = Kind::None;
    // GzipBomb: the bytes the body expands to.
    uint64_t expandedBytes = 0;
    // Trickle: bytes sent each second, and for how many seconds.
    int bytesPerSecond = 0;
    int seconds = 0;
};

struct Outgoing {
    // 200 with the body, or an HTTP error status the client takes as a transport failure.
    int status = 200;
    std::string body;
    // Real time to hold the answer back.
    int delayMillis = 0;
    // When set, sent instead of the body.
    Stream stream;
    // Game-clock time to hold the answer back: it goes once the time told has moved on by that
    // much since the request came in.
    int holdMillis = 0;
};

class StandinServer {
public:
    // gameDirectory: the sample game's data/ folder the model reads its definitions from.
    StandinServer(nlohmann::json scenario, std::filesystem::path staticRoot, std::filesystem::path logFile,
                  std::filesystem::path gameDirectory = {});

    Outgoing handle(const Incoming& request);
    // The answer to a static file under the static root, refused (404) for any path that could
    // leave it, or what a fault rule of the servlet "static" (optionally filtered by "path")
    // makes of it; logged as the servlet "static" with its path.
    Outgoing staticAnswer(const std::string& path, const std::string& localAddress);
    void replaceScenario(nlohmann::json scenario);
    // The HTTP port of each address, for the static base of the login reply.
    void setHttpPort(const std::string& address, int port);
    // Keeps the game model's players in the file: read now when it exists (failing on one it
    // cannot read), written again after every request to a game servlet.
    void keepStateIn(std::filesystem::path file);
    // The fake store's signing key (hex digits), which a scenario's "store" key overrides.
    void setStoreKey(std::string keyHex);

private:
    struct Session {
        std::vector<uint8_t> key;
        // The player the login's device id names.
        int32_t uid = 0;
        // The request and the answer of each sequence number, so a resend gets the same bytes.
        std::map<int, std::pair<std::string, std::string>> answered;
    };

    Outgoing entrance(const Incoming& request, nlohmann::json& log);
    Outgoing uiid(const Incoming& request, nlohmann::json& log);
    Outgoing takeover(const Incoming& request, nlohmann::json& log);
    Outgoing exlogin(const Incoming& request, nlohmann::json& log);
    Outgoing mainServlet(const Incoming& request, nlohmann::json& log);
    // The answer to a packet no rule names: what the game model's handler of the packet says
    // (with its extra responses), null for a packet without one.
    tav::Value defaultReply(const tav::StrellPacket& packet, const Session& session, tav::Value::List& extras);
    std::string answerPacket(const Incoming& request, const nlohmann::json& summary, const tav::StrellPacket& packet,
                             const Session& session, int sequence);

    // The first rule of a list that applies to the request, counting down its "times".
    std::optional<nlohmann::json> takeRule(const std::string& list, const Incoming& request, const nlohmann::json* packet = nullptr);
    std::optional<Outgoing> fault(const Incoming& request, const std::string& correctBody, const nlohmann::json* packet);
    std::string plainReply(const nlohmann::json& value, const nlohmann::json* extras = nullptr) const;
    void writeLog(nlohmann::json line);
    void saveState();
    std::optional<std::string> readStatic(const std::string& path) const;

    std::mutex mutex_;
    nlohmann::json scenario_;
    std::filesystem::path staticRoot_;
    std::ofstream log_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    GameModel game_;
    std::map<std::string, Session> sessions_;
    std::filesystem::path stateFile_;
    std::map<std::string, int> httpPorts_;
    std::map<const void*, int> used_;
    int sessionCounter_ = 0;
};

} // namespace standin
