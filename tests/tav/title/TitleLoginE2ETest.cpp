// The login of a returning player from the title's start button against the stand-in server: the
// requests it makes, the settings version, the push token, the keep-alive and the failure paths.
#include "support/NativeTestbed.h"
#include "support/TitleRig.h"

#include "tav/common/NativeExtensions.h"
#include "tav/data/compati/RuleDef.h"
#include "platform/native/fake/FakeNativeRuntime.h"

#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/UserData.h"
#include "tav/net/ConnectionDialog.h"
#include "tav/net/HttpConnector.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/ui/PictureButton.h"

#include "zokr/ZoStateFactory.h"

#include <gtest/gtest.h>

#include <algorithm>

using nlohmann::json;
using strelltest::TitleRig;
using tav::ServletConstants;
using tav::TitleGameState;

namespace {

json returningScenario(int version = TitleRig::INSTALLED_VERSION)
{
    return {{"version", version},
            {"packets", json::array({{{"packet", ServletConstants::PACKET_INIT_AT_LOGIN}, {"reply", TitleRig::loginData("Pilot")}}})}};
}

bool onWorldMap() { return !zokr::Zo::states().empty() && !std::dynamic_pointer_cast<TitleGameState>(zokr::Zo::states().back()); }

// The start button pressed on a title whose buttons show.
std::shared_ptr<TitleGameState> pressStart(TitleRig& rig)
{
    auto title = rig.showTitle();
    rig.toButtons(title);
    title->startButton()->processPush();
    return title;
}

// A returning device linked to the platform account "G-1", tapped through the intro.
std::shared_ptr<TitleGameState> tapWithStoredLink(TitleRig& rig)
{
    rig.returningDevice();
    rig.net.game->accountLinkRule = true;
    tav::DataStorage::setExUiid(std::string("G-1"));
    tav::DataStorage::setExUiidOverride(-1, 0);
    auto title = rig.showTitle();
    rig.runFor(TitleGameState::INTRO_DELAY_MS + 16);
    title->tap();
    return title;
}

} // namespace

TEST(TitleLoginE2E, AReturningPlayerLogsInFetchesThePlayerDataAndReachesTheWorldMap)
{
    TitleRig rig(returningScenario());
    rig.returningDevice();
    pressStart(rig);
    ASSERT_TRUE(rig.frameUntil(onWorldMap));
    EXPECT_NE(std::find(rig.trace->begin(), rig.trace->end(), "world.create"), rig.trace->end());

    const auto entrance = rig.net.standin().requests("entrance");
    ASSERT_EQ(entrance.size(), 1u);
    EXPECT_EQ(entrance[0]["form"]["u"], TitleRig::DEVICE);
    EXPECT_EQ(entrance[0]["form"]["i"], "vendor-id");
    EXPECT_TRUE(rig.net.standin().requests("uiid").empty());
    EXPECT_TRUE(rig.net.standin().requests("exlogin").empty());
    const auto main = rig.packets();
    ASSERT_EQ(main.size(), 1u);
    EXPECT_EQ(main[0]["type"], ServletConstants::PACKET_INIT_AT_LOGIN);
    EXPECT_TRUE(rig.settingLoader->versions.empty());

    ASSERT_TRUE(tav::UserDataWrapper::data);
    EXPECT_EQ(tav::UserDataWrapper::data->playerName, "Pilot");
    EXPECT_EQ(tav::UserDataWrapper::wrapper.getNumMails(), 3);
    const auto local = tav::DataStorage::getLocalData();
    EXPECT_EQ(local->friendKey, tav::UserDataWrapper::wrapper.getFriendKey());
    EXPECT_NE(local->friendKey, "---");
    EXPECT_EQ(rig.tracked, std::vector<std::string>{"TRACK_LOGIN"});
    EXPECT_EQ(rig.loadingOpens, 1);
    EXPECT_EQ(rig.loadingCloses, 1);
    EXPECT_EQ(rig.pushRegistrations, 0);
    EXPECT_TRUE(zokr::Zo::focusGainedCallback);
    EXPECT_FALSE(rig.net.dialog->showing());
}

TEST(TitleLoginE2E, ADifferentSettingsVersionIsDownloadedOnceBeforeThePlayerData)
{
    TitleRig rig(returningScenario(TitleRig::INSTALLED_VERSION + 7));
    rig.returningDevice();
    auto title = pressStart(rig);
    ASSERT_TRUE(rig.frameUntil(onWorldMap));
    using Download = std::pair<int32_t, size_t>;
    EXPECT_EQ(rig.settingLoader->versions, (std::vector<Download>{{TitleRig::INSTALLED_VERSION + 7, 0}}));
    EXPECT_EQ(tav::GameSetting::def->version, TitleRig::INSTALLED_VERSION + 7);
    EXPECT_EQ(title->serverSettingVersion(), TitleRig::INSTALLED_VERSION + 7);
    EXPECT_EQ(rig.packets(ServletConstants::PACKET_INIT_AT_LOGIN).size(), 1u);
}

TEST(TitleLoginE2E, AFailedSettingsDownloadGoesOnWithTheInstalledSettings)
{
    TitleRig rig(returningScenario(TitleRig::INSTALLED_VERSION + 1));
    rig.settingLoader->failing = true;
    rig.returningDevice();
    pressStart(rig);
    ASSERT_TRUE(rig.frameUntil(onWorldMap));
    EXPECT_EQ(rig.settingLoader->versions.size(), 1u);
    EXPECT_EQ(tav::GameSetting::def->version, TitleRig::INSTALLED_VERSION);
}

TEST(TitleLoginE2E, APushTokenIsSentOnlyWhenItChangedOnAMobilePlatform)
{
    struct Case {
        const char* name;
        int32_t platform;
        std::optional<std::string> token;
        std::string stored;
        int registrations;
        bool sent;
        bool reported;
    };
    const Case cases[] = {
        {"new token on Android", zokr::Zo::PLATFORM_ANDROID, "tok-A", "", 1, true, false},
        {"changed token on iOS", zokr::Zo::PLATFORM_IOS, "tok-B", "tok-A", 1, true, false},
        {"same token", zokr::Zo::PLATFORM_ANDROID, "tok-A", "tok-A", 1, false, false},
        {"no token on iOS", zokr::Zo::PLATFORM_IOS, "", "tok-A", 1, false, true},
        {"desktop", zokr::Zo::PLATFORM_OTHER, "tok-A", "", 0, false, false},
    };
    for (const Case& c : cases) {
        TitleRig rig(returningScenario());
        zokr::Zo::platform = c.platform;
        rig.pushSupported = c.platform != zokr::Zo::PLATFORM_OTHER;
        rig.pushToken = c.token;
        rig.returningDevice();
        tav::DataStorage::getLocalData()->setPushToken(c.stored);
        pressStart(rig);
        ASSERT_TRUE(rig.frameUntil(onWorldMap)) << c.name;
        EXPECT_EQ(rig.pushRegistrations, c.registrations) << c.name;
        if (c.sent) {
            ASSERT_TRUE(rig.frameUntil([&] { return rig.packets(ServletConstants::PACKET_PUSH_TOKEN).size() == 1; }, 3000)) << c.name;
            const json packet = rig.packets(ServletConstants::PACKET_PUSH_TOKEN)[0];
            EXPECT_EQ(packet["ints"], json::array({tav::DataStorage::getLocalData()->getPushFlags()})) << c.name;
            EXPECT_EQ(packet["obj0"], *c.token) << c.name;
            EXPECT_EQ(tav::DataStorage::getLocalData()->getPushToken(), *c.token) << c.name;
        } else {
            rig.runFor(200);
            EXPECT_TRUE(rig.packets(ServletConstants::PACKET_PUSH_TOKEN).empty()) << c.name;
        }
        EXPECT_EQ(rig.logged("PushNotificationManager register failed."), c.reported) << c.name;
    }
}

TEST(TitleLoginE2E, TheKeepAliveGoesOutAfterTenMinutesAwayAndResumesOnlyItsOwnSuspension)
{
    TitleRig rig(returningScenario());
    rig.returningDevice();
    pressStart(rig);
    ASSERT_TRUE(rig.frameUntil(onWorldMap));
    const auto keepAlives = [&] { return rig.packets(ServletConstants::PACKET_KEEP_ALIVE).size(); };

    zokr::Zo::focusGainedCallback(TitleGameState::KEEP_ALIVE_AWAY_MS - 1);
    EXPECT_FALSE(zokr::Zo::isSuspended());
    rig.runFor(100);
    EXPECT_EQ(keepAlives(), 0u);

    zokr::Zo::focusGainedCallback(TitleGameState::KEEP_ALIVE_AWAY_MS);
    EXPECT_TRUE(zokr::Zo::isSuspended());
    EXPECT_TRUE(tav::HttpConnector::main().isResponseWaiting());
    // Another request in flight: nothing more goes out.
    zokr::Zo::focusGainedCallback(3600000);
    ASSERT_TRUE(rig.frameUntil([&] { return !tav::HttpConnector::main().isResponseWaiting(); }));
    EXPECT_EQ(keepAlives(), 1u);
    EXPECT_FALSE(zokr::Zo::isSuspended());

    // A suspension someone else holds stays after the reply.
    zokr::Zo::suspend(true);
    zokr::Zo::focusGainedCallback(3600000);
    ASSERT_TRUE(rig.frameUntil([&] { return keepAlives() == 2 && !tav::HttpConnector::main().isResponseWaiting(); }));
    EXPECT_TRUE(zokr::Zo::isSuspended());
    zokr::Zo::suspend(false);
}

TEST(TitleLoginE2E, AnUnansweredKeepAliveResumesTheGameAfterFiveSecondsOfRealTime)
{
    TitleRig rig(returningScenario());
    rig.returningDevice();
    pressStart(rig);
    ASSERT_TRUE(rig.frameUntil(onWorldMap));
    rig.net.standin().setScenario({{"faults", json::array({{{"servlet", "main"}, {"action", "delay"}, {"ms", 3000}}})}});
    zokr::Zo::focusGainedCallback(TitleGameState::KEEP_ALIVE_AWAY_MS);
    ASSERT_TRUE(zokr::Zo::isSuspended());
    rig.runFor(4900);
    EXPECT_TRUE(zokr::Zo::isSuspended());
    rig.runFor(200);
    EXPECT_FALSE(zokr::Zo::isSuspended());
    EXPECT_TRUE(tav::HttpConnector::main().isResponseWaiting());
}

TEST(TitleLoginE2E, EveryFailureEndsInItsDialogNeverInAWait)
{
    struct Case {
        const char* name;
        json scenario;
        bool unreachable;
        int kind;
        std::string text;
        // Whether the dialog's answer leads to a new title screen.
        bool newTitle;
    };
    const Case cases[] = {
        {"no server", json::object(), true, tav::ConnectionDialog::TYPE_CONNECTION_ERROR_ATLOGIN,
         "<message.connection.error.atlogin>", false},
        {"login refused", {{"faults", json::array({{{"servlet", "entrance"}, {"action", "refuse"}}})}}, false,
         tav::ConnectionDialog::TYPE_CONNECTION_ERROR_ATLOGIN, "<message.connection.error.atlogin>", false},
        {"player data refused",
         {{"faults", json::array({{{"servlet", "main"}, {"action", "code"}, {"code", -8}, {"message", "banned.reason"}}})}}, false,
         tav::ConnectionDialog::TYPE_ERROR, "banned.reason", true},
        {"malformed player data", {{"packets", json::array({{{"packet", 10}, {"reply", "not a list"}}})}}, false,
         tav::ConnectionDialog::TYPE_ERROR, "<message.error.response_mismatch>", true},
        {"undecodable reply", {{"faults", json::array({{{"servlet", "main"}, {"action", "body"}, {"hex", "7d0001"}}})}}, false,
         tav::ConnectionDialog::TYPE_ERROR, "<message.error.response_mismatch>", true},
    };
    for (const Case& c : cases) {
        TitleRig rig(c.scenario);
        if (c.unreachable) {
            // Loopback addresses on which nothing listens.
            rig.net.game->hostPrefix = "127.0.1.";
            rig.reconnect();
        }
        rig.returningDevice();
        auto title = pressStart(rig);
        ASSERT_TRUE(rig.frameUntil([&] { return rig.net.dialog->showing().has_value(); })) << c.name;
        EXPECT_EQ(rig.net.dialog->showing()->text, c.text) << c.name;
        EXPECT_EQ(rig.net.dialog->showing()->kind, c.kind) << c.name;
        EXPECT_FALSE(onWorldMap()) << c.name;
        rig.net.dialog->press(c.kind == tav::ConnectionDialog::TYPE_CONNECTION_ERROR_ATLOGIN ? 1 : 0);
        if (c.newTitle) {
            ASSERT_TRUE(rig.frameUntil([&] { return rig.topTitle() && rig.topTitle() != title; })) << c.name;
        } else {
            // The title stays idle with its buttons and the start button can be pressed again.
            rig.runFor(200);
            EXPECT_EQ(rig.topTitle(), title) << c.name;
            EXPECT_TRUE(title->startButton()->exists) << c.name;
        }
        EXPECT_TRUE(rig.tracked.empty()) << c.name;
    }
}

TEST(TitleLoginE2E, ADeviceWithoutAnIdGetsOneBeforeItLogsIn)
{
    TitleRig rig(returningScenario());
    tav::DataStorage::makeLocalData();
    pressStart(rig);
    ASSERT_TRUE(rig.frameUntil(onWorldMap));
    EXPECT_EQ(rig.net.standin().requests("uiid").size(), 1u);
    const auto entrance = rig.net.standin().requests("entrance");
    ASSERT_EQ(entrance.size(), 1u);
    EXPECT_EQ(entrance[0]["form"]["u"], *tav::DataStorage::getUiid());
}

TEST(TitleLoginE2E, APlayerWithoutANameGoesThroughAgreementAndNameEntry)
{
    json scenario = {{"packets", json::array({{{"packet", 10}, {"reply", TitleRig::loginData("")}}})}};
    TitleRig rig(scenario);
    rig.returningDevice();
    std::function<void(int)> agreed;
    rig.agreement = [&](std::function<void(int)> cb) { agreed = std::move(cb); };
    rig.nameEntry = [](std::function<void()> accepted) { accepted(); };
    auto title = pressStart(rig);
    ASSERT_TRUE(rig.frameUntil([&] { return bool(agreed); }));
    // Declining leaves the title idle; the start button runs the login again.
    std::exchange(agreed, {})(1);
    rig.runFor(100);
    EXPECT_EQ(rig.topTitle(), title);
    EXPECT_TRUE(rig.tracked.empty());
    title->startButton()->processPush();
    ASSERT_TRUE(rig.frameUntil([&] { return bool(agreed); }));
    agreed(0);
    ASSERT_TRUE(rig.frameUntil(onWorldMap));
    EXPECT_EQ(rig.tracked, (std::vector<std::string>{"TRACK_AGREED_SERVICE", "TRACK_LOGIN", "TRACK_INPUTED_PLAYERNAME"}));
    EXPECT_TRUE(tav::DataStorage::getLocalData()->tutorialMode);
    EXPECT_EQ(rig.net.standin().requests("entrance").size(), 2u);
}

TEST(TitleLoginE2E, AStoredLinkThatTheServerHoldsForAnotherAccountLogsInAsThatAccountWithoutTheButtons)
{
    const std::string linkedDevice = "eeeeeeee-1111-2222-3333-444444444444";
    json scenario = returningScenario();
    scenario["exlogin"] = json::array({{{"code", 18}, {"uiid", linkedDevice}, {"locale", ""}}});
    TitleRig rig(scenario);
    auto title = tapWithStoredLink(rig);
    ASSERT_TRUE(rig.frameUntil([&] { return rig.net.dialog->showing().has_value(); }));
    EXPECT_NE(rig.net.dialog->showing()->text.find("reinterlock"), std::string::npos);
    rig.net.dialog->press(0);
    ASSERT_TRUE(rig.frameUntil(onWorldMap));
    EXPECT_FALSE(title->startButton()->exists);
    const auto exlogin = rig.net.standin().requests("exlogin");
    ASSERT_EQ(exlogin.size(), 1u);
    EXPECT_EQ(exlogin[0]["form"]["ei"], "G-1");
    const auto entrance = rig.net.standin().requests("entrance");
    ASSERT_EQ(entrance.size(), 1u);
    EXPECT_EQ(entrance[0]["form"]["u"], linkedDevice);
}

TEST(TitleLoginE2E, AStoredLinkTheServerConfirmsShowsTheButtons)
{
    TitleRig rig(returningScenario());
    auto title = tapWithStoredLink(rig);
    ASSERT_TRUE(rig.frameUntil([&] { return title->startButton()->exists; }));
    EXPECT_EQ(rig.net.standin().requests("exlogin").size(), 1u);
    EXPECT_TRUE(rig.net.standin().requests("entrance").empty());
}

TEST(TitleLoginE2E, TheIosPushNoticeStartsTheRegistrationOnceWhenClosedOrAfterFiveSeconds)
{
    for (const bool closeAtOnce : {true, false}) {
        json scenario = {{"packets", json::array({{{"packet", 10}, {"reply", TitleRig::loginData("")}}})}};
        TitleRig rig(scenario);
        zokr::Zo::platform = zokr::Zo::PLATFORM_IOS;
        rig.pushSupported = true;
        rig.pushToken = "tok-first";
        rig.returningDevice();
        rig.agreement = [](std::function<void(int)> cb) { cb(0); };
        int nameEntries = 0;
        rig.nameEntry = [&](std::function<void()>) { ++nameEntries; };
        pressStart(rig);
        ASSERT_TRUE(rig.frameUntil([&] { return !rig.messages.empty(); }));
        EXPECT_EQ(rig.messages[0].kind, TitleGameState::MESSAGE_CHECK);
        EXPECT_EQ(rig.messages[0].text, "?message.pushnotification");
        if (closeAtOnce) {
            rig.answer(0);
            EXPECT_EQ(rig.pushRegistrations, 1);
            rig.runFor(5100);
        } else {
            rig.runFor(4900);
            EXPECT_EQ(rig.pushRegistrations, 0);
            rig.runFor(200);
            EXPECT_EQ(rig.pushRegistrations, 1);
            rig.answer(0);
        }
        EXPECT_EQ(rig.pushRegistrations, 1) << closeAtOnce;
        EXPECT_EQ(nameEntries, 1) << closeAtOnce;
        EXPECT_TRUE(rig.packets(ServletConstants::PACKET_PUSH_TOKEN).empty());
    }
}

TEST(TitleLoginE2E, AFirstStartOfAnEditionWithACountryChoiceLoadsTheLocaleAndUpdatesTheSettingsOnlyAfterTheName)
{
    json scenario = {{"version", TitleRig::INSTALLED_VERSION + 5},
                     {"packets", json::array({{{"packet", 10}, {"reply", TitleRig::loginData("")}}})}};
    TitleRig rig(scenario);
    TitleRig::setLocale("en");
    tav::GameSetting::def->rule->ruleFlags = std::vector<uint8_t>{0, 0, 0, 0, 0, 1, 0, 0, 1};
    tav::DataStorage::makeLocalData();
    ASSERT_TRUE(tav::DataStorage::isFirstLogin());
    std::function<void(const std::string&)> chosen;
    rig.countryChooser = [&](std::function<void(const std::string&)> cb) { chosen = std::move(cb); };
    rig.agreement = [](std::function<void(int)> cb) { cb(0); };
    rig.nameEntry = [](std::function<void()> accepted) { accepted(); };
    pressStart(rig);
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(rig.net.standin().requests("entrance").empty());
    chosen("fr");
    EXPECT_EQ(rig.settingLoader->locales, std::vector<std::string>{"fr"});
    EXPECT_EQ(tav::DataStorage::getLocalData()->getLocale(), "fr");
    EXPECT_EQ(rig.commonUiInits, 1);
    ASSERT_EQ(rig.messages.size(), 1u);
    EXPECT_EQ(rig.messages[0].kind, TitleGameState::MESSAGE_CONFIRM_YESNO);
    EXPECT_EQ(rig.messages[0].text, "?message.title.useeventvoice");
    rig.answer(0);
    EXPECT_TRUE(tav::DataStorage::isUsingEventVoice());
    EXPECT_TRUE(TitleGameState::chooseCountry);

    ASSERT_TRUE(rig.frameUntil(onWorldMap));
    // The server's settings version is installed in the background once the name was taken, after
    // the player data.
    using Download = std::pair<int32_t, size_t>;
    EXPECT_EQ(rig.settingLoader->versions, (std::vector<Download>{{TitleRig::INSTALLED_VERSION + 5, 1}}));
    EXPECT_EQ(rig.tracked, (std::vector<std::string>{"TRACK_AGREED_SERVICE", "TRACK_LOGIN", "TRACK_INPUTED_PLAYERNAME"}));
}

TEST(TitleLoginE2E, AReturningPlayerOfThePublisherEditionGoesToTheCrossPromotion)
{
    json scenario = {{"packets", json::array({{{"packet", 10}, {"reply", TitleRig::loginData("Pilot", "en")}}})}};
    TitleRig rig(scenario);
    TitleRig::setLocale("en");
    rig.returningDevice();
    pressStart(rig);
    ASSERT_TRUE(rig.frameUntil(onWorldMap));
    EXPECT_NE(std::find(rig.trace->begin(), rig.trace->end(), "promotion.create"), rig.trace->end());
    EXPECT_EQ(std::find(rig.trace->begin(), rig.trace->end(), "world.create"), rig.trace->end());
}

TEST(TitleLoginE2E, AKeepAliveThatCannotReachTheServerResumesTheGameAndReturnsToTheTitle)
{
    TitleRig rig(returningScenario());
    rig.returningDevice();
    pressStart(rig);
    ASSERT_TRUE(rig.frameUntil(onWorldMap));
    rig.net.standin().setScenario({{"faults", json::array({{{"servlet", "main"}, {"action", "refuse"}}})}});
    zokr::Zo::focusGainedCallback(TitleGameState::KEEP_ALIVE_AWAY_MS);
    ASSERT_TRUE(zokr::Zo::isSuspended());
    ASSERT_TRUE(rig.frameUntil([&] { return rig.topTitle() != nullptr; }));
    EXPECT_FALSE(zokr::Zo::isSuspended());
    EXPECT_EQ(rig.packets(ServletConstants::PACKET_KEEP_ALIVE).size(), 1u);
}

TEST(TitleLoginE2E, ALinkPromptDeclinedOnceIsNeverShownAgainAndNoneShowsWhenAlreadySignedIn)
{
    struct Visit {
        std::string playerId;
        bool signedInBefore;
        bool prompted;
    };
    const std::vector<Visit> visits = {{"gp-7", false, true}, {"gp-7", false, false}, {"gp-8", false, false}};
    const std::vector<Visit> signedIn = {{"gp-9", true, false}};
    for (const auto& run : {visits, signedIn}) {
        TitleRig rig;
        testbed::resetNativeServices();
        auto runtime = plat::FakeNativeRuntime::posingAsAndroid();
        plat::NativeRuntime::install(runtime);
        auto settings = std::make_shared<testbed::FakeSettings>();
        settings->rule = true;
        tav::NativeExtensions::installServices(settings, std::make_shared<testbed::FakeKeySource>(),
                                               std::make_shared<testbed::FakeReceiptStore>());
        zokr::Zo::platform = zokr::Zo::PLATFORM_ANDROID;
        tav::GameSetting::def->rule->useGooglePlayGameService = true;
        tav::GameSetting::def->rule->googleIdInterlock = true;
        rig.returningDevice();
        for (const Visit& visit : run) {
            runtime->games->playerId = visit.playerId;
            runtime->games->signedIn = visit.signedInBefore;
            auto title = rig.showTitle();
            rig.runFor(TitleGameState::INTRO_DELAY_MS + 16);
            title->tap();
            if (!visit.signedInBefore) {
                runtime->games->signedIn = true;
                runtime->games->emit(testbed::gamesEvent(plat::GameServicesEvent::Kind::SignInSucceeded));
            }
            EXPECT_EQ(rig.messages.size(), visit.prompted ? 1u : 0u) << visit.playerId;
            if (visit.prompted) {
                EXPECT_EQ(rig.messages[0].kind, TitleGameState::MESSAGE_CONFIRM);
                EXPECT_EQ(rig.messages[0].text, "?message.interlock");
                rig.answer(1);
                EXPECT_EQ(tav::DataStorage::getExUiid(), std::optional<std::string>("gp-7"));
                EXPECT_EQ(tav::DataStorage::getExUiidOverried(), -2);
            }
            ASSERT_TRUE(rig.frameUntil([&] { return title->startButton()->exists; }, 2000)) << visit.playerId;
        }
        testbed::resetNativeServices();
    }
}
