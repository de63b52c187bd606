/*
 * Runs an httplib server on its own thread and lets a test steer its replies path by path while it
 * runs. For each request the handler counts the path and copies its settings under the mutex, then
 * answers with the lock released. An error status wins over replacement bytes, and these win over
 * the file on disk; a pause comes before any of them. The maps are keyed by the path after the
 * prefix, and a setting stays until it is overwritten.
 */
#include "support/StaticFileServer.h"

#include "platform/store/FileBytes.h"
#include "platform/store/SafePath.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

namespace strelltest {

namespace {
constexpr const char* PREFIX = "/pelm/static/";
constexpr int MAX_DELAY_MS = 5000;
} // namespace

StaticFileServer::StaticFileServer(std::filesystem::path root)
    : root_(std::move(root))
    , server_(std::make_unique<httplib::Server>())
{
    server_->Get(R"(/pelm/static/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string path = request.path.substr(std::string(PREFIX).size());
        int status = 0;
        int pause = 0;
        std::vector<uint8_t> bytes;
        bool answered = false;
        {
            // The values are copied out so that the sleep and the file read run unlocked; a
            // delayed path then does not hold up the test's own calls or other requests at the
            // mutex.
            std::lock_guard lock(mutex_);
            ++requests_[path];
            if (auto it = failures_.find(path); it != failures_.end())
                status = it->second;
            if (auto it = delays_.find(path); it != delays_.end())
                pause = it->second;
            if (auto it = answers_.find(path); it != answers_.end()) {
                bytes = it->second;
                answered = true;
            }
        }
        if (pause > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(pause, MAX_DELAY_MS)));
        // Zero means no failure is set, so fail(path, 0) takes back an earlier one.
        if (status) {
            response.status = status;
            return;
        }
        if (!answered) {
            auto file = plat::SafePath::resolve(root_, path);
            std::error_code error;
            // A path that does not resolve, a missing file and a folder all end as 404; the
            // error_code overload reports trouble without throwing.
            if (!file || !std::filesystem::is_regular_file(*file, error)) {
                response.status = 404;
                return;
            }
            bytes = plat::FileBytes::read(*file);
        }
        response.set_content(std::string(bytes.begin(), bytes.end()), "application/octet-stream");
    });
    // Binding here, before the thread starts, means port_ is known when the constructor returns;
    // listen_after_bind() then blocks its thread until the server stops.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

StaticFileServer::~StaticFileServer()
{
    server_->stop();
    // The handler uses the maps and the mutex, so the thread must end before the members go;
    // destroying a joinable std::thread would also end the program.
    thread_.join();
}

std::string StaticFileServer::base() const { return "http://127.0.0.1:" + std::to_string(port_) + PREFIX; }

int StaticFileServer::requests(const std::string& path) const
{
    std::lock_guard lock(mutex_);
    auto it = requests_.find(path);
    return it == requests_.end() ? 0 : it->second;
}

void StaticFileServer::answer(const std::string& path, std::vector<uint8_t> bytes)
{
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(bytes);
}

void StaticFileServer::fail(const std::string& path, int status)
{
    std::lock_guard lock(mutex_);
    failures_[path] = status;
}

void StaticFileServer::delay(const std::string& path, int millis)
{
    std::lock_guard lock(mutex_);
    delays_[path] = millis;
}

} // namespace strelltest
