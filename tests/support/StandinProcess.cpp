#include "support/StandinProcess.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace strelltest {

namespace {

// Whether nothing listens on the address and port now (a probe bind, let go at once).
bool portFree(const std::string& address, uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return true;
    // Lets the probe bind despite old connections of an earlier run that are still in TIME_WAIT; a
    // live listener still makes it fail.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(port);
    const bool free = ::inet_pton(AF_INET, address.c_str(), &where.sin_addr) == 1 &&
                      ::bind(fd, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0;
    ::close(fd);
    return free;
}

} // namespace

std::string freeLoopbackPrefix()
{
    std::random_device device;
    std::uniform_int_distribution<int> octet(2, 250);
    std::string prefix;
    // A handful of draws: two tests of one machine rarely draw one prefix, and seldom twice.
    for (int draw = 0; draw < 16; ++draw) {
        // Ends in a dot, so the last octet is left to the caller. After the sixteenth draw the
        // prefix is returned even if its ports were busy.
        prefix = "127." + std::to_string(octet(device)) + "." + std::to_string(octet(device)) + ".";
        if (portFree(prefix + "101", 8080) && portFree(prefix + "101", 8443))
            break;
    }
    return prefix;
}

StandinProcess::StandinProcess(Options options)
    : options_(std::move(options))
    , logFile_(options_.workDirectory + "/standin-requests.log")
{
    const std::string scenarioFile = options_.workDirectory + "/standin-scenario.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // server starts reading it.
    std::ofstream(scenarioFile) << options_.scenario.dump(2);
    std::vector<std::string> args = {STRELL_BINARY_DIR "/tools/standin-server/standin-server", "--scenario", scenarioFile,
                                     "--log", logFile_, "--lifetime", "240", "--stop-on-stdin-eof",
                                     "--game", options_.gameDirectory};
    for (const auto& spec : options_.https)
        args.insert(args.end(), {"--https", spec});
    for (const auto& spec : options_.http)
        args.insert(args.end(), {"--http", spec});
    if (!options_.https.empty())
        args.insert(args.end(), {"--cert", options_.cert, "--key", options_.key});
    if (!options_.staticRoot.empty())
        args.insert(args.end(), {"--static", options_.staticRoot});
    if (!options_.stateFile.empty())
        args.insert(args.end(), {"--state", options_.stateFile});
    if (!options_.storeKey.empty())
        args.insert(args.end(), {"--store-key", options_.storeKey});

    int in[2];
    int out[2];
    // Close-on-exec keeps these descriptors out of spawned children. A child holding the write end
    // of its own stdin would never see end of file when the destructor closes ours. The copies
    // made by dup2 below lose the flag, so the child keeps its stdin and stdout.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("stand-in: no pipes");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must stay unchanged until posix_spawn
    // has returned.
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    // Our copy of the write end has to go, or a child that dies early would not show as end of
    // file in the loop below.
    close(out[1]);
    stdinPipe_ = in[1];
    if (spawned != 0) {
        close(out[0]);
        throw std::runtime_error("stand-in: cannot start " + args[0]);
    }
    // Bounded wait for the "ready" line.
    std::string seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The text accumulates because a read may end mid-line: "rea" followed by "dy" and a newline
    // still counts.
    while (seen.find("ready\n") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd fd{out[0], POLLIN, 0};
        // The short timeout brings the loop back to its deadline even when the child prints
        // nothing.
        if (poll(&fd, 1, 100) <= 0)
            continue;
        char buffer[512];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        seen.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    if (seen.find("ready\n") == std::string::npos)
        throw std::runtime_error("stand-in did not start: " + seen);
}

StandinProcess::~StandinProcess()
{
    // Must come before the wait, as end of file on stdin is what tells the server to stop.
    if (stdinPipe_ >= 0)
        close(stdinPipe_);
    if (pid_ > 0) {
        int status = 0;
        // Up to 100 polls 50 ms apart, about five seconds for a normal exit.
        for (int i = 0; i < 100 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
            usleep(50000);
        // Zero means the child is still running. If the loop already reaped it, waitpid gives -1
        // here and the kill is skipped, so the signal cannot hit a reused process id.
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
    }
}

std::vector<nlohmann::json> StandinProcess::requests(const std::string& servlet) const
{
    std::vector<nlohmann::json> lines;
    std::ifstream in(logFile_);
    std::string line;
    while (std::getline(in, line)) {
        // A last line without its newline is still being written by the running stand-in.
        if (line.empty() || in.eof())
            continue;
        auto entry = nlohmann::json::parse(line);
        // An entry without a servlet reads as an empty name, so it is listed only when no filter
        // is given.
        if (servlet.empty() || entry.value("servlet", "") == servlet)
            lines.push_back(std::move(entry));
    }
    return lines;
}

namespace {

std::string postTo(const std::string& spec, const std::string& path, const std::string& body)
{
    // Splits at the last colon, host before and port after; a spec without a numeric port makes
    // stoi throw.
    const size_t colon = spec.rfind(':');
    httplib::Client client(spec.substr(0, colon), std::stoi(spec.substr(colon + 1)));
    client.set_connection_timeout(5);
    auto result = client.Post(path, body, "application/json");
    // The result is empty when no connection came about, so it is tested before its status.
    if (!result || result->status != 200)
        throw std::runtime_error("stand-in refused " + path);
    return result->body;
}

} // namespace

void StandinProcess::setScenario(const nlohmann::json& scenario)
{
    // Control posts go to the first plain HTTP listener, so the options must name at least one.
    postTo(options_.http.front(), "/standin/scenario", scenario.dump());
}

int64_t StandinProcess::followClock(int64_t wallMillis)
{
    const std::string answer = postTo(options_.http.front(), "/standin/clock", nlohmann::json{{"wallMs", wallMillis}}.dump());
    return nlohmann::json::parse(answer).at("wallMs").get<int64_t>();
}

int StandinProcess::heldReplies(int64_t wallMillis)
{
    // Sends the same message as followClock, so asking for the count also hands the server this
    // wall time.
    const std::string answer = postTo(options_.http.front(), "/standin/clock", nlohmann::json{{"wallMs", wallMillis}}.dump());
    return nlohmann::json::parse(answer).at("held").get<int>();
}

} // namespace strelltest
