// The stand-in game server run as its own process for a test: on loopback addresses of the
// test's choosing, with a scenario, a request log the test reads, and a stop when the test ends.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <sys/types.h>
#include <vector>

namespace strelltest {

// A loopback prefix ("127.X.Y.") of the test's own, so tests that run at once never meet on the
// stand-in's fixed ports: random, and passed over while another test's stand-in listens there.
std::string freeLoopbackPrefix();

class StandinProcess {
public:
    struct Options {
        std::vector<std::string> https;
        std::vector<std::string> http;
        std::string cert;
        std::string key;
        nlohmann::json scenario = nlohmann::json::object();
        std::string staticRoot;
        // The sample game the server's model reads its definitions from.
        std::string gameDirectory = STRELL_SOURCE_DIR "/data";
        std::string workDirectory;
        // The file the server keeps its players in across runs; none when empty.
        std::string stateFile;
        // The fake store's signing key (hex) the server checks purchases with; none when empty.
        std::string storeKey;
    };

    explicit StandinProcess(Options options);
    ~StandinProcess();
    StandinProcess(const StandinProcess&) = delete;
    StandinProcess& operator=(const StandinProcess&) = delete;

    // Every request the server has logged so far, oldest first; servlet filters when not empty.
    std::vector<nlohmann::json> requests(const std::string& servlet = "") const;
    // Replaces the scenario of the running server.
    void setScenario(const nlohmann::json& scenario);
    // Makes the server's game clock the wall time given (ms since the epoch), as a scripted play
    // does; answers the time it follows.
    int64_t followClock(int64_t wallMillis);
    // Tells the clock the same way and answers how many replies the server still holds back for it.
    int heldReplies(int64_t wallMillis);

private:
    Options options_;
    std::string logFile_;
    pid_t pid_ = -1;
    int stdinPipe_ = -1;
};

} // namespace strelltest
