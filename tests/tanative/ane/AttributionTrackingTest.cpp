/*
 * Checks the way from configured token tables to the attribution service. Lookups turn a key into
 * a pair of tokens or into nothing, and the tracking calls send the token of the current platform,
 * Android's first and iOS's second. Setup has to come before any event and depends on the
 * platform, so tests choose a pose first and then call it.
 */
#include "tanative/ane/AttributionTrackingConstants.h"
#include "tanative/ane/AttributionTrackingContext.h"

#include "platform/config/Config.h"
#include "support/NativeTestbed.h"
#include "tav/common/NativeExtensions.h"

#include <gtest/gtest.h>

using tanative::AttributionTokenPair;
using tanative::AttributionTrackingConstants;
using tanative::AttributionTrackingContext;

namespace {

struct Attribution : testbed::NativeTestbed {
    // Called by the tests that need tokens. The tables include two deliberate misfits: "33start",
    // which is not a known key, and an upgrade entry with one token instead of two.
    void configure()
    {
        plat::Config::instance().loadJson({
            {"attribution.androidAppToken", "androidapp12"},
            {"attribution.iosAppToken", "iosapp123456"},
            {"attribution.eventTokens", {
                {"TRACK_LOGIN", {"login1", "login2"}},
                {"TRACK_TUTORIAL_STAGE", {{"31start", {"s31sa", "s31si"}}, {"31result", {"s31ra", "s31ri"}}, {"33start", {"bad1", "bad2"}}}},
                {"TRACK_RM_CHARGE", {{"320", {"rm320a", "rm320i"}}, {"unkown", {"unkna", "unkni"}}}},
                {"TRACK_UPGRADE", {{"1", {"only-one"}}}},
            }},
        });
    }
};

} // namespace

TEST_F(Attribution, TablesHoldTheConfiguredPairsOfKnownKeysOnly)
{
    configure();
    EXPECT_EQ(AttributionTrackingConstants::TRACK_LOGIN(), (AttributionTokenPair{"login1", "login2"}));
    EXPECT_EQ(AttributionTrackingConstants::TRACK_TUTORIAL_STAGE("31start"), (AttributionTokenPair{"s31sa", "s31si"}));
    EXPECT_EQ(AttributionTrackingConstants::TRACK_TUTORIAL_STAGE("31result"), (AttributionTokenPair{"s31ra", "s31ri"}));
    EXPECT_EQ(AttributionTrackingConstants::TRACK_TUTORIAL_STAGE("33start"), std::nullopt) << "not a key of the table";
    EXPECT_EQ(AttributionTrackingConstants::TRACK_RM_CHARGE(320), (AttributionTokenPair{"rm320a", "rm320i"}));
    // Neither 321 nor the badly formed entries fall back to another pair; the unknown-charge pair
    // has to be asked for by name.
    EXPECT_EQ(AttributionTrackingConstants::TRACK_RM_CHARGE(321), std::nullopt);
    EXPECT_EQ(AttributionTrackingConstants::TRACK_RM_CHARGE_UNKNOWN(), (AttributionTokenPair{"unkna", "unkni"}));
    EXPECT_EQ(AttributionTrackingConstants::TRACK_UPGRADE(1), std::nullopt) << "a pair needs two tokens";
    EXPECT_EQ(AttributionTrackingConstants::TRACK_OPENING_END(), std::nullopt) << "not configured";
    EXPECT_EQ(AttributionTrackingConstants::pairCount(), 81);
}

TEST_F(Attribution, SetupStartsTheSdkOnceOnAMobilePlatform)
{
    configure();
    // The fixture poses as a desktop until told otherwise, and there setup leaves the service
    // unstarted.
    tav::NativeExtensions::setup(); // desktop
    EXPECT_FALSE(AttributionTrackingContext::isSetUp());

    poseAsAndroid();
    // Lets setup run afresh under the new pose; the services are installed again before it.
    tav::NativeExtensions::resetForTests();
    tav::NativeExtensions::installServices(settings, keys, receipts);
    tav::NativeExtensions::setup();
    // A second setup, this time directly on the context, must not add another start.
    AttributionTrackingContext::setup();
    ASSERT_EQ(runtime->attribution->starts.size(), 1u);
    EXPECT_EQ(runtime->attribution->starts[0].appToken, "androidapp12");
    EXPECT_EQ(runtime->attribution->starts[0].environment, "production");
    EXPECT_EQ(runtime->attribution->starts[0].logLevel, "verbose");
}

TEST_F(Attribution, AFailedStartPropagatesAndIsNotTriedAgain)
{
    poseAsIOS();
    // The fake records the attempt even though it fails, so the count below would show a retry.
    runtime->attribution->failStart = true;
    EXPECT_THROW(tav::NativeExtensions::setup(), std::runtime_error);
    // The failed attempt counts as done: the second call returns quietly without starting again.
    EXPECT_NO_THROW(tav::NativeExtensions::setup());
    EXPECT_EQ(runtime->attribution->starts.size(), 1u);
    // The start is attempted although this test never calls configure().
    EXPECT_EQ(runtime->attribution->starts[0].appToken, "");
}

TEST_F(Attribution, EventsBeforeSetupAreDropped)
{
    configure();
    poseAsIOS();
    // Dropped, not queued: it does not turn up after setup either, as the single event at the end
    // shows.
    tav::NativeExtensions::trackEvent(AttributionTrackingConstants::TRACK_LOGIN());
    EXPECT_TRUE(runtime->attribution->events.empty());
    tav::NativeExtensions::setup();
    EXPECT_EQ(runtime->attribution->starts[0].appToken, "iosapp123456");
    tav::NativeExtensions::trackEvent(AttributionTrackingConstants::TRACK_TUTORIAL_STAGE("31start"));
    tav::NativeExtensions::trackEvent(AttributionTrackingConstants::TRACK_TUTORIAL_STAGE("33start"));
    // Pack 999 has no entry, so the pair is empty and nothing is sent, just as for "33start"
    // above.
    tav::NativeExtensions::trackRevenue(AttributionTrackingConstants::TRACK_RM_CHARGE(999), 120);
    // Of the three calls after setup, one had a token pair.
    ASSERT_EQ(runtime->attribution->events.size(), 1u);
    EXPECT_EQ(runtime->attribution->events[0].eventToken, "s31si");
}
