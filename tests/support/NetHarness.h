// One test's whole connection set-up: private stores in a temporary folder, a test CA, the
// stand-in server on three loopback hosts of the test's own (a.b.c.101 to 103), the HTTP client
// trusting that CA, and the connection and device storage wired to recording fakes. The stand-in
// serves static files from a folder of the test's own.
#pragma once

#include "support/ProcessScope.h"

#include "support/FakeConnection.h"
#include "support/StandinProcess.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"

#include "platform/http/curl/CurlHttpClient.h"
#include "tav/net/HttpConnector.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace strelltest {

class NetHarness {
public:
    // hosts: how many of the three hosts the stand-in listens on (the others refuse); stateFile:
    // where the stand-in keeps its players across runs (none when empty); storeKey: the fake
    // store's key the stand-in is started with (none when empty).
    explicit NetHarness(const nlohmann::json& scenario = nlohmann::json::object(), int hosts = 3,
                        const std::string& stateFile = "", const std::string& storeKey = "");
    ~NetHarness();

    std::string host(int number) const { return prefix_ + std::to_string(number); }
    // The folder the stand-in serves under its static path; empty until a test puts files there.
    std::filesystem::path staticRoot() const { return dir_.path() / "static"; }
    StandinProcess& standin() { return *standin_; }
    tav::HttpConnector& connector();

    // Pumps the HTTP client and the connection until the condition holds (bounded by real time).
    bool waitFor(const std::function<bool()>& condition, int realMillis = 10000);
    // Moves the game clock on in steps, letting replies in between.
    void advance(uint32_t gameMillis, uint32_t step = 100);
    // Pumps for a while without moving the game clock.
    void settle(int realMillis = 300);
    // One pump of the HTTP client, the shell's timers and the connection.
    void pump() { step(); }
    // Logs in against the stand-in and waits for the session.
    void login();
    // A returning player (device id of "b"s) on a fresh connection: logged in, and the player model
    // filled from the login data as the server keeps it.
    void loginPlayer();

    std::shared_ptr<FakeShell> shell = std::make_shared<FakeShell>();
    std::shared_ptr<FakeDialog> dialog = std::make_shared<FakeDialog>();
    std::shared_ptr<FakeGameData> game = std::make_shared<FakeGameData>();
    std::shared_ptr<FakeStorageShell> storage = std::make_shared<FakeStorageShell>();
    std::shared_ptr<plat::CurlHttpClient> http;

private:
    void step();

    ProcessScope scope_;
    TempDir dir_;
    std::string prefix_;
    TestCertificates certs_;
    std::unique_ptr<StandinProcess> standin_;
};

} // namespace strelltest
