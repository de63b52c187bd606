// Store purchases across a client killed with SIGKILL at every step between the store's success
// and the journal's removal: each client is a process of its own running the game's store
// facade, journal and receipt sender against one stand-in and one fake store that outlive it; a
// new process then arrives as the world map does. Every purchase must be credited exactly once,
// the store acknowledged only after the server's definitive answer, and no log may show a receipt
// or signature.
#include "support/FakeStore.h"
#include "support/NetHarness.h"
#include "support/TempDir.h"

#include "platform/native/NativeRuntime.h"
#include "platform/store/Stores.h"
#include "platform/store/file/FileStoreBackend.h"
#include "tav/common/NativeExtensions.h"
#include "tav/data/ReceiptJournal.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/net/ReceiptRedeemer.h"
#include "tav/ports/ConnectorBillingKeySource.h"
#include "tav/ports/GameNativeSettings.h"
#include "tav/ports/JournalReceiptStore.h"
#include "zokr/Zo.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using nlohmann::json;
using strelltest::FakeStore;
using strelltest::NetHarness;
using tav::ReceiptJournal;
using tav::ReceiptRedeemer;

namespace {

constexpr const char* PRODUCT = "strellvane.metal.60";
constexpr int32_t VALUE = 60;

// A client process: its stderr goes to a file, its word to the test through a pipe.
struct Client {
    pid_t pid = -1;
    int words = -1;

    // The next line the client writes, within the bound.
    std::string word(int millis = 20000) const
    {
        std::string line;
        char c = 0;
        while (true) {
            pollfd fd{words, POLLIN, 0};
            if (::poll(&fd, 1, millis) <= 0 || ::read(words, &c, 1) != 1)
                return line;
            if (c == '\n')
                return line;
            line += c;
        }
    }
    void kill() const
    {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(words);
    }
    void reap() const
    {
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(words);
    }
};

// Runs body in a new process; it ends without unwinding, so nothing of the test's own (the
// stand-in above all) is torn down by it.
Client spawn(const std::filesystem::path& log, const std::function<void(int words)>& body)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        throw std::runtime_error("no pipe");
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe[0]);
        const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        ::dup2(err, 2);
        try {
            body(pipe[1]);
        } catch (const std::exception& error) {
            std::cerr << "client: " << error.what() << "\n";
        }
        std::fflush(nullptr);
        std::_Exit(0);
    }
    ::close(pipe[1]);
    return Client{pid, pipe[0]};
}

void say(int words, const std::string& word)
{
    const std::string line = word + "\n";
    (void)!::write(words, line.data(), line.size());
}

[[noreturn]] void awaitTheEnd(int words, const std::string& word)
{
    say(words, word);
    for (int i = 0; i < 600; ++i)
        ::usleep(100000);
    std::_Exit(1);
}

// The start of every client: a fresh process's journal, the player logged in, the device posing
// as Android with its store billing.
std::shared_ptr<plat::FakeNativeRuntime> startClient(NetHarness& net)
{
    ReceiptJournal::resetForTests();
    ReceiptRedeemer::resetForTests();
    plat::Stores::forgetOpenedForTests();
    net.loginPlayer();
    auto native = plat::FakeNativeRuntime::posingAsAndroid();
    plat::NativeRuntime::install(native);
    zokr::Zo::platform = zokr::Zo::PLATFORM_ANDROID;
    zokr::Zo::mobile = true;
    tav::NativeExtensions::installServices(std::make_shared<tav::GameNativeSettings>(),
                                           std::make_shared<tav::ConnectorBillingKeySource>(),
                                           std::make_shared<tav::JournalReceiptStore>());
    tav::NativeExtensions::setup();
    tav::NativeExtensions::prepareAndroidBilling();
    net.settle(200);
    return native;
}

enum class Stop { StorePaid, Journaled, SentHeldBack, CreditedBeforeReply, AnsweredBeforeRemoval };

// The purchase, up to the stop.
void purchase(NetHarness& net, const std::filesystem::path& storeFile, Stop stop, int words)
{
    auto native = startClient(net);
    FakeStore store(storeFile);
    const FakeStore::Paid paid = store.paid.back();
    bool kept = false;
    if (tav::NativeExtensions::purchase(PRODUCT, [&](int code, const std::optional<std::string>&, const std::string&) {
            kept = code == tav::NativeExtensions::RESULT_OK;
        }) != tav::NativeExtensions::RESULT_OK)
        throw std::runtime_error("the purchase did not start");
    if (stop == Stop::StorePaid)
        awaitTheEnd(words, "stopped");
    store.deliverBilling(*native, paid);
    if (!kept)
        throw std::runtime_error("the purchase was not kept");
    store.collect(*native);
    store.save(storeFile);
    if (stop == Stop::Journaled)
        awaitTheEnd(words, "stopped");
    if (stop == Stop::AnsweredBeforeRemoval)
        plat::Stores::faultsForTests().save = plat::StoreFaults::Injection{plat::StoreFaults::Step::WriteTemp,
                                                                            plat::StoreFaults::Mode::Fail, ReceiptJournal::STORE_NAME};
    ReceiptRedeemer::redeem();
    if (stop == Stop::AnsweredBeforeRemoval) {
        net.waitFor([] { return ReceiptJournal::of(tav::UserDataWrapper::wrapper.getUid()).empty(); });
        store.collect(*native);
        store.save(storeFile);
        awaitTheEnd(words, ReceiptJournal::written() ? "written" : "stopped");
    }
    // The request goes out; the test stops the client while the server holds its answer.
    say(words, "sent");
    for (int i = 0; i < 6000; ++i) {
        net.pump();
        ::usleep(10000);
    }
    std::_Exit(1);
}

// A new start that arrives at the world map: the journal's pass, then the store's inventory.
void arrive(NetHarness& net, const std::filesystem::path& storeFile, int words)
{
    auto native = startClient(net);
    FakeStore store(storeFile);
    bool done = false;
    ReceiptRedeemer::redeem([&](int32_t) { done = true; });
    net.waitFor([&] { return done; });
    ReceiptRedeemer::checkInventory();
    for (int round = 0; round < 20; ++round) {
        store.collect(*native);
        net.waitFor([] { return !ReceiptRedeemer::busy(); }, 3000);
        net.settle(50);
    }
    store.save(storeFile);
    const int32_t client = tav::UserDataWrapper::wrapper.getChargeMetal();
    const size_t journal = ReceiptJournal::of(tav::UserDataWrapper::wrapper.getUid()).size();
    net.loginPlayer();
    say(words, json{{"client", client}, {"server", tav::UserDataWrapper::wrapper.getChargeMetal()}, {"journal", journal}}.dump());
}

int32_t serverMetal(NetHarness& net, const std::filesystem::path& log)
{
    int32_t metal = -1;
    Client probe = spawn(log, [&](int words) {
        net.loginPlayer();
        say(words, std::to_string(tav::UserDataWrapper::wrapper.getChargeMetal()));
    });
    metal = std::stoi(probe.word());
    probe.reap();
    return metal;
}

std::string readAll(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(ReceiptCrashE2E, EveryPurchaseIsCreditedOnceWhereverTheClientIsKilled)
{
    FakeStore seed;
    const json base = {{"store", seed.scenario()}};
    NetHarness net(base);
    strelltest::TempDir dir;
    const auto storeFile = dir.path() / "store.json";
    const auto log = dir.path() / "clients.log";
    seed.save(storeFile);

    struct Case {
        const char* name;
        Stop stop;
    };
    const Case cases[] = {
        {"after the store's success, before the game heard of it", Stop::StorePaid},
        {"after the journal's write", Stop::Journaled},
        {"after the send, the server holding the receipt back", Stop::SentHeldBack},
        {"after the server credited, before its reply arrived", Stop::CreditedBeforeReply},
        {"after the reply, before the removal was written", Stop::AnsweredBeforeRemoval},
    };
    int32_t expected = serverMetal(net, log);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeStore store(storeFile);
        const FakeStore::Paid paid = store.pay(PRODUCT);
        store.save(storeFile);
        json scenario = base;
        if (c.stop == Stop::SentHeldBack)
            scenario["receipts"] = {{paid.orderId, {{"code", 21005}}}};
        if (c.stop == Stop::SentHeldBack || c.stop == Stop::CreditedBeforeReply)
            scenario["faults"] = json::array({{{"servlet", "main"}, {"packet", tav::ServletConstants::PACKET_PURCHASE},
                                               {"action", "delay"}, {"ms", 20000}}});
        net.standin().setScenario(scenario);
        const size_t purchasesBefore = net.standin().requests("main").size();

        Client client = spawn(log, [&](int words) { purchase(net, storeFile, c.stop, words); });
        const std::string word = client.word();
        if (c.stop == Stop::SentHeldBack || c.stop == Stop::CreditedBeforeReply) {
            ASSERT_EQ(word, "sent");
            // The server has taken the request in (and, unless it holds it back, credited it).
            bool logged = false;
            for (int i = 0; i < 200 && !logged; ++i) {
                const auto requests = net.standin().requests("main");
                for (size_t r = purchasesBefore; r < requests.size(); ++r)
                    logged = logged || (requests[r].contains("packet") && requests[r]["packet"]["type"] == tav::ServletConstants::PACKET_PURCHASE);
                if (!logged)
                    ::usleep(50000);
            }
            ASSERT_TRUE(logged);
        } else {
            ASSERT_EQ(word, "stopped");
        }
        client.kill();

        // Nothing the client did before it died told the store the purchase was delivered.
        EXPECT_EQ(FakeStore(storeFile).owned().size(), 1u);

        net.standin().setScenario(base);
        Client again = spawn(log, [&](int words) { arrive(net, storeFile, words); });
        const json result = json::parse(again.word(), nullptr, false);
        again.reap();
        ASSERT_TRUE(result.is_object());
        expected += VALUE;
        EXPECT_EQ(result["server"], expected) << "credited exactly once";
        EXPECT_EQ(result["client"], expected);
        EXPECT_EQ(result["journal"], 0);
        EXPECT_TRUE(FakeStore(storeFile).owned().empty()) << "acknowledged once the server answered";
    }
    const std::string logs = readAll(log);
    for (const auto& paid : FakeStore(storeFile).paid) {
        EXPECT_EQ(logs.find(paid.signature), std::string::npos);
        EXPECT_EQ(logs.find(paid.orderId), std::string::npos);
    }
}
