// A static file server on 127.0.0.1 for the resource tests: serves a folder under "/pelm/static/",
// counts the requests per path, and answers chosen paths with other bytes, an error status or
// after a pause (bounded).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace strelltest {

class StaticFileServer {
public:
    explicit StaticFileServer(std::filesystem::path root);
    ~StaticFileServer();
    StaticFileServer(const StaticFileServer&) = delete;
    StaticFileServer& operator=(const StaticFileServer&) = delete;

    // "http://127.0.0.1:PORT/pelm/static/".
    std::string base() const;
    int port() const { return port_; }
    // Requests that asked for this path (relative to the static root) so far.
    int requests(const std::string& path) const;
    // The path is answered with these bytes instead of the file.
    void answer(const std::string& path, std::vector<uint8_t> bytes);
    // The path is answered with this status and no body.
    void fail(const std::string& path, int status);
    // The path is answered after this many milliseconds (at most a few seconds).
    void delay(const std::string& path, int millis);

private:
    std::filesystem::path root_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, int> requests_;
    std::map<std::string, std::vector<uint8_t>> answers_;
    std::map<std::string, int> failures_;
    std::map<std::string, int> delays_;
};

} // namespace strelltest
