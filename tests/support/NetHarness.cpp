#include "support/NetHarness.h"

#include "platform/store/Stores.h"
#include "tav/data/DataStorage.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"

#include <chrono>
#include <optional>
#include <thread>

namespace strelltest {

NetHarness::NetHarness(const nlohmann::json& scenario, int hosts, const std::string& stateFile, const std::string& storeKey)
    : prefix_(freeLoopbackPrefix())
    , certs_(TestCertificates::make(dir_.str(), {"localhost"}, {prefix_ + "101", prefix_ + "102", prefix_ + "103", prefix_ + "104"}))
{
    plat::Stores::resetForTests(dir_.path() / "data", dir_.path() / "cache");
    StandinProcess::Options options;
    for (int i = 0; i < hosts; ++i) {
        options.https.push_back(host(101 + i) + ":8443");
        options.http.push_back(host(101 + i) + ":8080");
    }
    options.cert = certs_.certFile;
    options.key = certs_.keyFile;
    options.scenario = scenario;
    options.stateFile = stateFile;
    options.storeKey = storeKey;
    options.workDirectory = dir_.str();
    std::filesystem::create_directories(staticRoot());
    options.staticRoot = staticRoot().string();
    standin_ = std::make_unique<StandinProcess>(options);

    plat::CurlSettings settings;
    settings.caFile = certs_.caFile;
    http = std::make_shared<plat::CurlHttpClient>(settings);
    game->hostPrefix = prefix_;
    // A plain pointer that does not own the shell; the shell is declared before the storage and so
    // is destroyed after it.
    storage->shell = shell.get();
    tav::DataStorage::install(storage);
    tav::HttpConnector::install({shell, dialog, game, http});
}

NetHarness::~NetHarness()
{
    // The connection lets go of the fakes and the client before they go.
    tav::HttpConnector::resetForTests();
    tav::DataStorage::resetForTests();
    // Left by hand because scope_ is declared before the folder and the server, and its own
    // destructor would run only after they are gone.
    scope_.leave();
}

tav::HttpConnector& NetHarness::connector() { return tav::HttpConnector::main(); }

// Replies are taken in first, then due shell timers, so the connection's update sees both in the
// same step.
void NetHarness::step()
{
    http->pump();
    shell->runDue();
    connector().update();
}

// The condition is tested before the deadline, so one that already holds succeeds even with no
// time allowed, and one met by the last step still counts.
bool NetHarness::waitFor(const std::function<bool()>& condition, int realMillis)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMillis);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The last step is cut to fit: 250 ms in steps of 100 moves 100, 100 and 50. stepMillis must be
// above zero, or the loop makes no progress.
void NetHarness::advance(uint32_t gameMillis, uint32_t stepMillis)
{
    for (uint32_t moved = 0; moved < gameMillis;) {
        const uint32_t by = std::min(stepMillis, gameMillis - moved);
        shell->advance(by);
        moved += by;
        connector().update();
        http->pump();
    }
}

void NetHarness::settle(int realMillis)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMillis);
    while (std::chrono::steady_clock::now() < deadline) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void NetHarness::login()
{
    std::optional<int> version;
    connector().login([&](int v) { version = v; }, "vendor-id");
    if (!waitFor([&] { return version.has_value(); }))
        throw std::runtime_error("login against the stand-in did not complete");
}

// The device id has to be set before login, and the connection is installed anew so that no
// earlier session carries over. The login data is a second request, sent once login has completed;
// either wait running out throws.
void NetHarness::loginPlayer()
{
    tav::HttpConnector::resetForTests();
    tav::HttpConnector::install({shell, dialog, game, http});
    tav::DataStorage::setUiid(std::string(36, 'b'));
    login();
    std::optional<tav::Value> data;
    connector().sendRequest(tav::StrellPacketUtil::create(tav::ServletConstants::PACKET_INIT_AT_LOGIN),
                            [&](const tav::Value& value) { data = value; });
    if (!waitFor([&] { return data.has_value(); }))
        throw std::runtime_error("no login data");
    tav::UserDataWrapper::applyLoginData(*data);
}

} // namespace strelltest
