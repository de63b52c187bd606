/*
 * Drives two hits through the real HTTP client to a collector served from a thread in the same
 * process, then checks the request targets it saw and the outcomes that were logged. The server
 * answers on its own threads, while the client is pumped from the test's loop until no transfer is
 * active. Stores, Config and Http are process-wide, so they are set up before the tracker is
 * built; Http and Config are reset again before the checks.
 */
#include "tav/common/SimplestTracker.h"

#include "platform/config/Config.h"
#include "platform/http/Http.h"
#include "platform/store/Stores.h"
#include "support/DebugLogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;
using tav::SimplestTracker;

namespace {

TEST(SimplestTrackerNet, HitsReachALoopbackCollectorAsPlainGets)
{
    // Handlers run on the server's threads, so both the list and its size are touched under this
    // lock. The checks at the end read the list without it, which is sound because the server has
    // been stopped and joined by then.
    std::mutex lock;
    std::vector<std::string> targets;
    httplib::Server collector;
    collector.Get("/collect", [&](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard guard(lock);
        targets.push_back(request.target);
        // The answer depends on arrival order and not on the hit, so one request gets 200 and the
        // other 400 whichever comes first.
        response.status = targets.size() == 1 ? 200 : 400;
    });
    // Binding comes before the thread starts because the port number is needed for the collector
    // setting below.
    int port = collector.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { collector.listen_after_bind(); });

    strelltest::TempDir dir;
    plat::Stores::resetForTests(dir.path() / "data", dir.path() / "cache");
    plat::Config::instance().resetForTests();
    plat::Config::instance().set(SimplestTracker::CONFIG_COLLECTOR, "127.0.0.1:" + std::to_string(port));
    plat::Http::resetForTests();

    SimplestTracker tracker({[] { return std::string("fr"); }, "2.0.1", "air.strell"}, "UA-1-1", "777");
    strelltest::DebugLogCapture capture;
    tracker.sendScreenView("Login_fr");
    tracker.sendPageview("/a b");
    // The time limit turns a stuck transfer into a failed size check with the log attached,
    // instead of an endless loop.
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (plat::Http::client().activeCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        plat::Http::client().pump();
        std::this_thread::sleep_for(5ms);
    }
    auto log = capture.text;
    collector.stop();
    serving.join();
    plat::Http::resetForTests();
    plat::Config::instance().resetForTests();

    ASSERT_EQ(targets.size(), 2u) << log;
    // The two transfers may arrive in either order. Sorting puts the screen view first, since "t="
    // comes before "tid" in byte order.
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(targets[0], "/collect?v=1&t=screenview&tid=UA-1-1&cid=777&an=StrellvaneAdventure&av=2.0.1&aid=air.strell&cd=Login_fr&hl=fr");
    EXPECT_EQ(targets[1], "/collect?v=1&tid=UA-1-1&cid=777&ul=fr&t=pageview&dh=localhost&cd=test&dp=%2Fa%20b");
    EXPECT_NE(log.find("the request was accepted"), std::string::npos) << log;
    EXPECT_NE(log.find("the request was not accepted"), std::string::npos) << log;
}

} // namespace
