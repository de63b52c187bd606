/*
 * Checks the tracker's hits, client ids and log lines against a recording HTTP client, so no test
 * here touches the network. The fixture resets the process-wide Config, Stores and Http for each
 * test and gives the stores a temporary directory. Trackers are built through one helper; an empty
 * client id makes the tracker find or generate its own. Requests stay unanswered until a test
 * calls their done callback by hand.
 */
#include "tav/common/SimplestTracker.h"

#include "platform/config/Config.h"
#include "platform/http/Http.h"
#include "platform/store/Stores.h"
#include "platform/store/file/FileStoreBackend.h"
#include "support/RecordingHttp.h"
#include "support/DebugLogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>


using tav::SimplestTracker;

namespace {

using strelltest::RecordingHttp;

// Accepts lower-case ids of 36 characters: dashes at 8, 13, 18 and 23, the version digit 4 at
// index 14, and one of 8, 9, a or b at index 19. An upper-case id is refused.
bool isVersion4Uuid(const std::string& id)
{
    // The length test stands first so that indexes 14 and 19 exist when they are read.
    if (id.size() != 36 || id[14] != '4' || std::string("89ab").find(id[19]) == std::string::npos)
        return false;
    for (size_t i = 0; i < id.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // Comparing the two flags refuses a missing dash as well as a stray one; at the other
        // positions the character must also be a hex digit.
        if (dash != (id[i] == '-') || (!dash && std::string("0123456789abcdef").find(id[i]) == std::string::npos))
            return false;
    }
    return true;
}

class SimplestTrackerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::Config::instance().resetForTests();
        plat::Stores::resetForTests(dir.path() / "data", dir.path() / "cache");
        http = std::make_shared<RecordingHttp>();
        plat::Http::install(http);
    }
    void TearDown() override
    {
        plat::Http::resetForTests();
        plat::Config::instance().resetForTests();
    }

    // The locale goes in as a callback into the fixture, so a test can change it after the tracker
    // is built. The callback holds the fixture's address, so the tracker must not outlive the
    // test.
    SimplestTracker tracker(std::string clientID = "")
    {
        return SimplestTracker({[this] { return locale; }, "1.4.0", "air.com.quillmarn.pelm"}, "UA-5550123-7", std::move(clientID));
    }
    std::string lastQuery() const { return http->lastQuery(); }

    strelltest::TempDir dir;
    std::shared_ptr<RecordingHttp> http;
    std::string locale = "ja";
};

TEST_F(SimplestTrackerTest, EachHitKindSendsItsFieldsInOrder)
{
    plat::Config::instance().set(SimplestTracker::CONFIG_COLLECTOR, "127.0.0.1:8125");
    plat::Config::instance().set(SimplestTracker::CONFIG_TRANSACTION_ID, "QWERTY12345");
    auto t = tracker("271828");
    // The tracker was built while the locale was still "ja". The "ul=en" and "hl=en" fields below
    // show that it is not fixed at construction.
    locale = "en";

    struct Case {
        std::function<void()> send;
        const char* query;
    };
    // The table compares whole query strings, so field order counts as well as content. A call
    // without a title leaves out "dt" altogether instead of sending it empty. Reserved characters
    // in a value are escaped: "In Garage&t=event" becomes "In%20Garage%26t%3Devent", so a name
    // cannot add a second "t" field to the hit.
    const Case cases[] = {
        {[&] { t.sendPageview("/garage/deck 1", "Deck & robos"); },
            "v=1&tid=UA-5550123-7&cid=271828&ul=en&t=pageview&dh=localhost&cd=test&dp=%2Fgarage%2Fdeck%201&dt=Deck%20%26%20robos"},
        {[&] { t.sendPageview("top"); }, "v=1&tid=UA-5550123-7&cid=271828&ul=en&t=pageview&dh=localhost&cd=test&dp=top"},
        // URI-component encoding keeps its marks.
        {[&] { t.sendPageview("(new)!", "it's *best* ~ 100%"); },
            "v=1&tid=UA-5550123-7&cid=271828&ul=en&t=pageview&dh=localhost&cd=test&dp=(new)!&dt=it's%20*best*%20~%20100%25"},
        {[&] { t.sendScreenView("Login_en"); },
            "v=1&t=screenview&tid=UA-5550123-7&cid=271828&an=StrellvaneAdventure&av=1.4.0&aid=air.com.quillmarn.pelm&cd=Login_en&hl=en"},
        {[&] { t.sendScreenView("In Garage&t=event"); },
            "v=1&t=screenview&tid=UA-5550123-7&cid=271828&an=StrellvaneAdventure&av=1.4.0&aid=air.com.quillmarn.pelm&cd=In%20Garage%26t%3Devent&hl=en"},
        {[&] { t.sendPurchaseItem("com.quillmarn.pelm.metal100", "100", "metal pack"); },
            "v=1&tid=UA-5550123-7&cid=271828&ul=en&t=item&ti=QWERTY12345&in=com.quillmarn.pelm.metal100&ip=100&dh=localhost&dt=metal%20pack"},
        {[&] { t.sendPurchaseItem("com.quillmarn.pelm.metal500", "500"); },
            "v=1&tid=UA-5550123-7&cid=271828&ul=en&t=item&ti=QWERTY12345&in=com.quillmarn.pelm.metal500&ip=500&dh=localhost"},
    };
    for (const auto& c : cases) {
        c.send();
        EXPECT_EQ(http->requests.back().request.method, plat::HttpRequest::Method::Get);
        // 30 is the length of the expected prefix up to and including the question mark. The
        // setting held only host and port, so the scheme and the path come from the tracker.
        EXPECT_EQ(http->requests.back().request.url.substr(0, 30), "http://127.0.0.1:8125/collect?");
        EXPECT_EQ(lastQuery(), c.query);
    }
    // One request per call: back() in the loop would not notice an extra request sent ahead of the
    // expected one.
    EXPECT_EQ(http->requests.size(), std::size(cases));
}

TEST_F(SimplestTrackerTest, WithoutACollectorNothingIsSent)
{
    // The capture starts before the tracker is built, so the empty text covers construction as
    // well as the three sends.
    strelltest::DebugLogCapture capture;
    auto t = tracker("42");
    t.sendScreenView("Login");
    t.sendPurchaseItem("x", "1");
    t.sendPageview("p");
    EXPECT_TRUE(http->requests.empty());
    EXPECT_EQ(capture.text, "");
}

TEST_F(SimplestTrackerTest, GivenClientIdIsUsedAndTheStoreIsNeverOpened)
{
    plat::Config::instance().set(SimplestTracker::CONFIG_COLLECTOR, "http://127.0.0.1:8125/");
    auto t = tracker("1234567");
    t.sendScreenView("Login");
    EXPECT_EQ(t.clientID(), "1234567");
    EXPECT_NE(lastQuery().find("&cid=1234567&"), std::string::npos);
    EXPECT_EQ(http->requests.back().request.url.substr(0, 30), "http://127.0.0.1:8125/collect?");
    // No entry with the store's name in the data directory means that a caller's id is not written
    // to disk either.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "data" / SimplestTracker::STORE_NAME));
}

TEST_F(SimplestTrackerTest, GeneratedClientIdIsStoredAndReusedAcrossTrackersAndRuns)
{
    auto first = tracker();
    auto second = tracker();
    EXPECT_TRUE(isVersion4Uuid(first.clientID())) << first.clientID();
    EXPECT_EQ(second.clientID(), first.clientID());

    // Forgetting the opened stores imitates a restart: the files in the temporary directory stay,
    // and the next tracker has to open the store afresh.
    plat::Stores::forgetOpenedForTests();
    EXPECT_EQ(tracker().clientID(), first.clientID()) << "a new run reads the stored id";
    auto store = plat::Stores::open(SimplestTracker::STORE_NAME);
    ASSERT_TRUE(store);
    // std::get also checks the stored type: a value kept as anything but a string would throw
    // here.
    EXPECT_EQ(std::get<std::string>(*store->get(SimplestTracker::CLIENT_ID_KEY)), first.clientID());
    // A fresh id differs from the stored one, so the matches above come from the store and not
    // from a generator that repeats itself.
    EXPECT_NE(SimplestTracker::makeClientID(), first.clientID());
}

TEST_F(SimplestTrackerTest, UnsavedClientIdStillServesThisRun)
{
    // The first half of the test lets the store open but makes writing it fail. The tracker logs
    // this and keeps the id in memory.
    plat::Stores::faultsForTests().save = plat::StoreFaults::Injection{plat::StoreFaults::Step::WriteTemp, plat::StoreFaults::Mode::Fail, ""};
    strelltest::DebugLogCapture capture;
    auto first = tracker();
    auto log = capture.text;
    EXPECT_NE(log.find("could not be saved"), std::string::npos) << log;
    EXPECT_EQ(first.clientID().size(), 36u);

    plat::Stores::faultsForTests().save.reset();
    // The second half is the other failure: saving works again, but the store cannot be opened.
    // With nothing to read, this tracker makes an id of its own, so it differs from the first one.
    plat::Stores::faultsForTests().failOpen.insert(SimplestTracker::STORE_NAME);
    plat::Stores::forgetOpenedForTests();
    auto unopened = tracker();
    EXPECT_EQ(unopened.clientID().size(), 36u);
    EXPECT_NE(unopened.clientID(), first.clientID());
}

TEST_F(SimplestTrackerTest, OutcomesAreOnlyLoggedAndTheClientIdIsCutInTheLog)
{
    plat::Config::instance().set(SimplestTracker::CONFIG_COLLECTOR, "127.0.0.1:8125");
    auto t = tracker("98765432");

    strelltest::DebugLogCapture capture;
    t.sendScreenView("Login");
    t.sendScreenView("InGarage");
    t.sendPageview("p");
    // Each send only queued a request, so the outcomes are delivered here by hand: an accepted
    // hit, one answered with status 503, and one that had no answer at all.
    http->requests[0].done({plat::HttpFailure::None, 200, {}, ""});
    http->requests[1].done({plat::HttpFailure::Transport, 503, {}, "HTTP status 503"});
    http->requests[2].done({plat::HttpFailure::Transport, 0, {}, "connection refused"});
    // From here the client refuses requests, so the next send has no transfer and is logged
    // through a different message than a failed transfer.
    http->refuse = true;
    t.sendPurchaseItem("x", "1");
    auto log = capture.text;

    // The logged URL keeps the first four characters of the client id and puts "..." after them:
    // "98765432" becomes "9876...". The rest of the query stays readable.
    EXPECT_NE(log.find("request is: http://127.0.0.1:8125/collect?v=1&t=screenview&tid=UA-5550123-7&cid=9876...&an="),
        std::string::npos) << log;
    EXPECT_EQ(log.find("98765432"), std::string::npos) << "the whole client id never reaches the log";
    EXPECT_NE(log.find("the request was accepted\n"), std::string::npos);
    EXPECT_NE(log.find("the request was not accepted\n"), std::string::npos);
    EXPECT_NE(log.find("connection refused"), std::string::npos);
    EXPECT_NE(log.find("unable to load requested page: no transfer handle\n"), std::string::npos);
}

} // namespace
