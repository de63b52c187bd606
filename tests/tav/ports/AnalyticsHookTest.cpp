/*
 * Drives the engine's analytics calls through the hook and reads the resulting query strings from
 * a recording HTTP layer. The hook makes its tracker when a hit is sent, and needs a mobile
 * platform and a tracking id for it. Until both are there, hits are dropped and no request goes
 * out. The fake id source is shared with the hook, so a test can supply an id between two sends.
 */
#include "tav/ports/AnalyticsHook.h"

#include "platform/config/Config.h"
#include "platform/http/Http.h"
#include "platform/store/Stores.h"
#include "support/RecordingHttp.h"
#include "support/TempDir.h"
#include "support/ZoRig.h"
#include "zokr/Zo.h"

#include <gtest/gtest.h>

#include <map>

using tav::AnalyticsHook;
using zokr::Zo;

namespace {

class FakeIds : public tav::AnalyticsIds {
public:
    std::optional<std::string> getAnalyticesCode(const std::string& key) const override
    {
        // A key that was not set gives nullopt, which is how a tracking id that has not arrived
        // yet is played.
        auto it = codes.find(key);
        return it == codes.end() ? std::nullopt : std::optional(it->second);
    }
    std::string encodedUid() const override { return uid; }

    std::map<std::string, std::string> codes;
    std::string uid = "4096";
};

// Rules that make the hook add the locale to screen names: under them "InGarage" goes out as
// "InGarage_fr".
class CountryRules : public zokr::ZoRuleHook {
public:
    bool hasRuleFlag(int flag) const override { return flag == 5; }
    std::string getRuleLocale() const override { return ""; }
};

class AnalyticsHookTest : public ::testing::Test {
protected:
    // The recorder has to be installed before the first send, so that hits end up in
    // http->requests.
    void SetUp() override
    {
        plat::Config::instance().resetForTests();
        plat::Config::instance().set(tav::SimplestTracker::CONFIG_COLLECTOR, "127.0.0.1:8125");
        plat::Stores::resetForTests(dir.path() / "data", dir.path() / "cache");
        plat::Http::install(http);
        zokr::ZoHooks::analytics = hook;
        Zo::applicationVersion = "1.4.0";
        Zo::appID = "air.com.quillmarn.pelm";
    }
    void TearDown() override
    {
        plat::Http::resetForTests();
        plat::Config::instance().resetForTests();
    }

    strelltest::ZoRig rig;
    strelltest::TempDir dir;
    std::shared_ptr<strelltest::RecordingHttp> http = std::make_shared<strelltest::RecordingHttp>();
    // Stands before hook because members are initialized in order of declaration and hook's
    // initializer uses this pointer.
    std::shared_ptr<FakeIds> ids = std::make_shared<FakeIds>();
    std::shared_ptr<AnalyticsHook> hook = std::make_shared<AnalyticsHook>(ids);
};

TEST_F(AnalyticsHookTest, TrackerWaitsForTheTrackingIdOfAMobilePlatform)
{
    // The id for iOS is no substitute on Android: there is neither a tracker nor a request.
    ids->codes[AnalyticsHook::KEY_IOS] = "UA-ios-1";
    Zo::platform = Zo::PLATFORM_ANDROID;
    Zo::mobile = true;
    Zo::sendGoogleAnalyticsScreenView("Login");
    EXPECT_FALSE(hook->tracker());
    EXPECT_TRUE(http->requests.empty());

    ids->codes[AnalyticsHook::KEY_ANDROID] = "UA-and-2";
    // The same call now succeeds. The earlier view was not queued, and this one asks for the id
    // again.
    Zo::sendGoogleAnalyticsScreenView("Login");
    ASSERT_TRUE(hook->tracker());
    EXPECT_EQ(hook->tracker()->trackingID(), "UA-and-2");
    EXPECT_EQ(hook->tracker()->clientID(), "4096");
    EXPECT_EQ(http->lastQuery(),
        "v=1&t=screenview&tid=UA-and-2&cid=4096&an=StrellvaneAdventure&av=1.4.0&aid=air.com.quillmarn.pelm&cd=Login&hl=ja");

    EXPECT_FALSE(AnalyticsHook(ids).createTracker(Zo::PLATFORM_OTHER));
    // A fresh hook follows the platform passed to createTracker, although Zo::platform still says
    // Android.
    AnalyticsHook ios(ids);
    ASSERT_TRUE(ios.createTracker(Zo::PLATFORM_IOS));
    EXPECT_EQ(ios.tracker()->trackingID(), "UA-ios-1");
}

TEST_F(AnalyticsHookTest, PublisherEditionNamesTheLocaleAndPricesGoOutAsDecimalText)
{
    ids->codes[AnalyticsHook::KEY_IOS] = "UA-ios-1";
    Zo::platform = Zo::PLATFORM_IOS;
    zokr::ZoHooks::rules = std::make_shared<CountryRules>();
    Zo::setLocale("fr");

    Zo::sendGoogleAnalyticsScreenView("InGarage");
    EXPECT_NE(http->lastQuery().find("&cd=InGarage_fr&hl=fr"), std::string::npos) << http->lastQuery();
    // The closing & pins the end of the number: 100 must not go out as 100.0, nor 1200000 in
    // exponent form.
    const std::pair<double, const char*> prices[] = {{100, "ip=100&"}, {2.5, "ip=2.5&"}, {1200000, "ip=1200000&"}};
    for (const auto& [price, field] : prices) {
        Zo::sendGoogleAnalyticsPurchaseItem("com.quillmarn.pelm.metal100", price);
        EXPECT_NE(http->lastQuery().find(field), std::string::npos) << http->lastQuery();
    }
    Zo::sendGoogleAnalyticsTracking("/shop", "Shop");
    EXPECT_NE(http->lastQuery().find("&ul=fr&t=pageview&"), std::string::npos) << http->lastQuery();
    // One screen view, three purchases and one page view make five requests, one for each call.
    EXPECT_EQ(http->requests.size(), 5u);
}

TEST_F(AnalyticsHookTest, DesktopSendsNothing)
{
    // Both ids are present, so the platform alone must be what holds the hits back.
    ids->codes[AnalyticsHook::KEY_ANDROID] = "UA-and-2";
    ids->codes[AnalyticsHook::KEY_IOS] = "UA-ios-1";
    Zo::platform = Zo::PLATFORM_OTHER;
    Zo::sendGoogleAnalyticsScreenView("Login");
    Zo::sendGoogleAnalyticsPurchaseItem("x", 1);
    EXPECT_FALSE(hook->tracker());
    EXPECT_TRUE(http->requests.empty());
}

} // namespace
