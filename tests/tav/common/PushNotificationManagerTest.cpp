/*
 * Drives push registration, notification reports and advertising id requests through a fixture
 * that can pose as iOS or Android. On iOS the answer comes from a fake notifier or from a time
 * limit counted in game time; on Android it comes from status codes reported by the fake native
 * extension. Answers are collected as optional strings, where null means the registration failed
 * and an empty string means the time limit ran out. Desktop registration yields no answer at all.
 */
#include "tav/common/PushNotificationManager.h"

#include "platform/config/Config.h"
#include "support/NativeTestbed.h"
#include "tanative/ane/PushNotificationANE.h"
#include "tav/common/NativeExtensions.h"
#include "tav/common/PushNotificationContext.h"
#include "zokr/Zo.h"

#include <gtest/gtest.h>

using tav::PushNotificationManager;
using Answers = std::vector<std::optional<std::string>>;

namespace {

// Every answer of every registration in a test lands in the same vector, in order, so a callback
// that fires twice shows up as an extra element.
struct Push : testbed::NativeTestbed {
    Answers answers;
    void registerPush()
    {
        PushNotificationManager::registerPush([this](const std::optional<std::string>& token) { answers.push_back(token); });
    }
    // The index follows the order in which notifiers were created; at() throws when a registration
    // made none, so a wrong index fails the test instead of reading past the end.
    plat::FakeRemoteNotifier& notifier(size_t i) { return *runtime->notifiers.at(i); }
};

} // namespace

TEST_F(Push, IOSTokenBeforeTheTimeLimitIsAnsweredOnce)
{
    poseAsIOS();
    registerPush();
    EXPECT_TRUE(zokr::Zo::isMouseDownDisabled());
    EXPECT_EQ(notifier(0).subscribedStyles, (std::vector<std::string>{"alert", "sound", "badge"}));
    // 1500 ms is still inside the 2000 ms limit. The next 1000 ms bring the total to 2500, past
    // it, so a limit that kept running after the token came would add a second, empty answer.
    advance(1500);
    notifier(0).deliverToken("tok-ios");
    advance(1000);
    EXPECT_EQ(answers, Answers{"tok-ios"});
    EXPECT_FALSE(zokr::Zo::isMouseDownDisabled());
    EXPECT_FALSE(notifier(0).listening());

    registerPush();
    EXPECT_EQ(answers, (Answers{"tok-ios", "tok-ios"})) << "a held token is given at once";
    EXPECT_EQ(runtime->notifiers.size(), 1u);
}

TEST_F(Push, IOSTimeLimitAnswersEmptyAndRunsInGameTimeOnly)
{
    poseAsIOS();
    registerPush();
    // One millisecond short of the limit. The 60000 ms under suspension must not count, and the
    // single millisecond after resuming completes 1999 + 1 = 2000.
    advance(1999);
    zokr::Zo::suspend(true);
    advance(60000);
    EXPECT_TRUE(answers.empty()) << "game time stands while suspended";
    zokr::Zo::suspend(false);
    advance(1);
    EXPECT_EQ(answers, Answers{""});
    EXPECT_FALSE(zokr::Zo::isMouseDownDisabled());
    // A timed-out registration still counts as having a token, although that token is empty, so
    // hasPushToken alone does not tell a real token from a timeout.
    EXPECT_TRUE(PushNotificationManager::hasPushToken());
    EXPECT_EQ(PushNotificationManager::getPushToken(), "");
    notifier(0).deliverToken("too-late");
    EXPECT_EQ(answers.size(), 1u);

    // Only a non-empty token is reused.
    registerPush();
    EXPECT_EQ(runtime->notifiers.size(), 2u);
}

TEST_F(Push, AndroidRegistrationWithTheSenderId)
{
    poseAsAndroid();
    // The sender id from the config is what must arrive as the only argument of the native
    // register call.
    plat::Config::instance().set("push.senderId", "123456789012");
    tav::NativeExtensions::setup();
    registerPush();
    EXPECT_EQ(pushExtension().last("register").arguments, (std::vector<nlohmann::json>{"123456789012"}));
    pushExtension().report("TOKEN_FAIL", "denied");
    EXPECT_EQ(answers, Answers{std::nullopt});
    EXPECT_FALSE(PushNotificationManager::hasPushToken());

    registerPush();
    pushExtension().report("TOKEN_SUCCESS", "tok-and");
    // The registration was settled by the first success, so this report neither calls back again
    // nor replaces the held token.
    pushExtension().report("TOKEN_SUCCESS", "second");
    EXPECT_EQ(answers, (Answers{std::nullopt, "tok-and"}));
    EXPECT_EQ(PushNotificationManager::getPushToken(), "tok-and");
    EXPECT_TRUE(logged("TOKEN_SUCCESS"));
    EXPECT_FALSE(logged("tok-and")) << "a push token is never logged whole";
    EXPECT_EQ(pushExtension().count("register"), 2);
}

TEST_F(Push, AndroidExtensionContextAndItsReports)
{
    poseAsAndroid();
    tav::NativeExtensions::setup();
    EXPECT_EQ(runtime->openings.back(), std::make_pair(std::string("PushNotificationExtension"), std::string("type")));
    // NativeExtensions::setup has already set the extension up, and a second setup throws instead
    // of replacing it.
    EXPECT_THROW(tanative::PushNotificationANE::setup(), std::logic_error);

    tav::NativeExtensions::setKeepScreenFlag(true);
    EXPECT_EQ(pushExtension().last("setKeepScreenFlag").arguments, (std::vector<nlohmann::json>{true}));

    std::vector<nlohmann::json> payloads;
    tav::NativeExtensions::setNotifiedCallBackForAndroid([&](const tanative::PushNotificationEvent& event) {
        payloads.push_back(event.parameters);
    });
    // Three reports of this code give three payloads: parsed JSON, then null for a missing body,
    // then null for broken JSON. The foreground and logging reports that follow do not reach this
    // callback.
    pushExtension().report("COMING_FROM_NOTIFICATION", R"({"kind":"stamina"})");
    pushExtension().report("COMING_FROM_NOTIFICATION");
    pushExtension().report("COMING_FROM_NOTIFICATION", "{broken");
    pushExtension().report("NOTIFICATION_RECEIVED_WHEN_IN_FOREGROUND", R"({"x":1})");
    pushExtension().report("LOGGING", "native says hi");
    EXPECT_EQ(payloads, (std::vector<nlohmann::json>{{{"kind", "stamina"}}, nullptr, nullptr}));
}

TEST_F(Push, ReportsRaiseTheirEvents)
{
    poseAsAndroid();
    tav::NativeExtensions::setup();
    auto* push = tanative::PushNotificationANE::instance();
    std::vector<std::string> seen;
    // Spelling and letter case of these event types are part of the contract, since the expected
    // strings repeat e.type exactly.
    for (const char* type : {"permissiongivenwithtokenevent", "permissionRefusedEvent", "startingFromNotificationEvent",
             "BroughtToForegroundFromNotificationEvent", "StartedInBackgroundFromNotificationEvent",
             "notificationSettingsEnabled", "notificationSettingsDisabled", "getadvertisingid"})
        push->addEventListener(type, [&seen](const tanative::PushNotificationEvent& e) {
            seen.push_back(e.type + " " + e.token.value_or("-") + " " + e.errorCode.value_or("-") + " " + e.errorMessage.value_or("-"));
        });
    // Ten reports raise nine events, because UNKNOWN_CODE raises none. Both advertising id codes
    // share one event type, and the failure carries 36 zeros as its token instead of an error.
    const std::vector<std::pair<std::string, std::string>> reports{
        {"TOKEN_SUCCESS", "t1"}, {"TOKEN_FAIL", "no"}, {"APP_STARTING_FROM_NOTIFICATION", "{}"},
        {"APP_BROUGHT_TO_FOREGROUND_FROM_NOTIFICATION", "{}"}, {"APP_STARTED_IN_BACKGROUND_FROM_NOTIFICATION", "{}"},
        {"NOTIFICATION_SETTINGS_ENABLED", ""}, {"NOTIFICATION_SETTINGS_DISABLED", ""},
        {"ADVERTISING_ID_SUCCESS", "ad"}, {"ADVERTISING_ID_FAIL", "x"}, {"UNKNOWN_CODE", "x"}};
    for (const auto& [code, level] : reports)
        pushExtension().report(code, level);
    const std::string zeros(36, '0');
    EXPECT_EQ(seen, (std::vector<std::string>{"permissiongivenwithtokenevent t1 - -", "permissionRefusedEvent - NativeCodeError no",
        "startingFromNotificationEvent - - -", "BroughtToForegroundFromNotificationEvent - - -",
        "StartedInBackgroundFromNotificationEvent - - -", "notificationSettingsEnabled - - -",
        "notificationSettingsDisabled - - -", "getadvertisingid ad - -", "getadvertisingid " + zeros + " - -"}));
}

TEST_F(Push, TwoAdvertisingIdRequestsEachGetOneAnswer)
{
    poseAsAndroid();
    tav::NativeExtensions::setup();
    std::vector<std::string> ids;
    // A request is used up by its first answer: ad-2 goes to the second callback only, and ad-3
    // finds nobody waiting.
    tav::NativeExtensions::getAdvertisingId([&](const std::string& id) { ids.push_back("first " + id); });
    pushExtension().report("ADVERTISING_ID_SUCCESS", "ad-1");
    tav::NativeExtensions::getAdvertisingId([&](const std::string& id) { ids.push_back("second " + id); });
    pushExtension().report("ADVERTISING_ID_SUCCESS", "ad-2");
    pushExtension().report("ADVERTISING_ID_SUCCESS", "ad-3");
    EXPECT_EQ(ids, (std::vector<std::string>{"first ad-1", "second ad-2"}));
}

TEST_F(Push, WithoutTheExtensionRequestsAnswerAtOnce)
{
    poseAsAndroid();
    // The extension has to be withdrawn before setup, so that setup runs without it; both requests
    // are then answered inside the call, with no report to wait for.
    runtime->withdraw("PushNotificationExtension");
    tav::NativeExtensions::setup();
    registerPush();
    std::vector<std::string> ids;
    tav::NativeExtensions::getAdvertisingId([&](const std::string& id) { ids.push_back(id); });
    EXPECT_EQ(answers, Answers{std::nullopt});
    EXPECT_EQ(ids, std::vector<std::string>{std::string(36, '0')});
}

TEST_F(Push, DesktopIsNotSupportedAndGetsNoAnswer)
{
    // Neither pose method was called, so this runs on the fixture's default platform.
    registerPush();
    EXPECT_FALSE(PushNotificationManager::isSupport());
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(tanative::PushNotificationANE::instance(), nullptr);
}
