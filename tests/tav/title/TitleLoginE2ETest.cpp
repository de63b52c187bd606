// The login from the title's start button against the stand-in server: the requests it makes, the
// settings version, the push token, the keep-alive, the failure paths, the first run and the links.
#include "support/NativeTestbed.h"
#include "support/TitleRig.h"

#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/arguments/TalkEventArguments.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/UserData.h"
#include "tav/net/ConnectionDialog.h"
#include "tav/net/HttpConnector.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"

#include "platform/native/fake/FakeNativeRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>

using nlohmann::json;
using strelltest::TitleRig;
using tav::MessageDialog;
using tav::ServletConstants;
using tav::TitleGameState;

namespace {

using Requests = std::vector<std::pair<std::string, size_t>>;

// With the default version the server agrees with the installed settings and no download takes
// place; a test that wants one passes another number. The name "Pilot" is what makes the player a
// returning one.
json returningScenario(int version = TitleRig::INSTALLED_VERSION)
{
    return {{"version", version},
            {"packets", json::array({{{"packet", ServletConstants::PACKET_INIT_AT_LOGIN}, {"reply", TitleRig::loginData("Pilot")}}})}};
}

// The empty name is the whole difference for the title: the login succeeds as usual, then asks for
// the agreement and a name.
json newPlayerScenario(int version = TitleRig::INSTALLED_VERSION)
{
    return {{"version", version}, {"packets", json::array({{{"packet", 10}, {"reply", TitleRig::loginData("")}}})}};
}

// Compares whole trace lines, so a longer line that merely contains the text does not count.
bool traced(const TitleRig& rig, const std::string& line)
{
    return std::find(rig.trace->begin(), rig.trace->end(), line) != rig.trace->end();
}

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
    // The rule, the stored account and its override are all set before the title is shown, so they
    // are in place when the tap sets off the link check.
    rig.net.game->accountLinkRule = true;
    tav::DataStorage::setExUiid(std::string("G-1"));
    tav::DataStorage::setExUiidOverride(-1, 0);
    auto title = rig.showTitle();
    // One frame more than the intro's delay, so that the tap lands after the intro has begun to
    // accept it.
    rig.runFor(TitleGameState::INTRO_DELAY_MS + 16);
    rig.tap(*title->pressSprite());
    return title;
}

// Agrees, and has the name taken once the name entry opens.
void agreeAndName(TitleRig& rig)
{
    rig.answerSeat<TitleGameState::AgreementAnswer>(TitleGameState::AGREEMENT_DIALOG)(0);
    rig.answerSeat<TitleGameState::NameAccepted>(TitleGameState::NAME_ENTRY_DIALOG)();
}

// The opening talk comes on screen and ends.
void endOpeningTalk(TitleRig& rig)
{
    // Fetching the arguments does not end the talk. The helper first lets the state come on screen
    // and then calls its continuation, in the order a player would see it.
    const auto talk = rig.answerSeat<tav::TalkEventArguments>(TitleGameState::TALK_STATE);
    ASSERT_TRUE(rig.frameUntil([&] { return rig.onSeat(TitleGameState::TALK_STATE); }));
    EXPECT_EQ(talk.talkId, TitleGameState::OPENING_TALK_ID);
    ASSERT_TRUE(talk.then);
    talk.then();
}

bool onWorldMap(const TitleRig& rig) { return rig.onSeat(TitleGameState::WORLD_STATE); }

} // namespace

TEST(TitleLoginE2E, AReturningPlayerLogsInFetchesThePlayerDataAndReachesTheWorldMap)
{
    TitleRig rig(returningScenario());
    rig.poseAs(zokr::Zo::PLATFORM_ANDROID);
    rig.pushToken = "tok-kept";
    rig.returningDevice();
    // The stored token equals the one the device will report, so the login finds nothing to send.
    // The count of main packets below depends on that.
    tav::DataStorage::getLocalData()->setPushToken("tok-kept");
    pressStart(rig);
    ASSERT_TRUE(rig.frameUntil([&] { return onWorldMap(rig); }));
    EXPECT_TRUE(traced(rig, "WorldGameState.create"));

    const auto entrance = rig.net.standin().requests("entrance");
    ASSERT_EQ(entrance.size(), 1u);
    EXPECT_EQ(entrance[0]["form"]["u"], TitleRig::DEVICE);
    EXPECT_EQ(entrance[0]["form"]["i"], TitleRig::VENDOR_ID);
    // The device already has an id and no link, so neither of the two requests that could come
    // before the login is needed.
    EXPECT_TRUE(rig.net.standin().requests("uiid").empty());
    EXPECT_TRUE(rig.net.standin().requests("exlogin").empty());
    const auto main = rig.packets();
    // The list is not filtered by type: a token packet or a second fetch of the player data would
    // raise the count and fail here.
    ASSERT_EQ(main.size(), 1u);
    EXPECT_EQ(main[0]["type"], ServletConstants::PACKET_INIT_AT_LOGIN);
    EXPECT_TRUE(rig.staticRequests("setting/").empty());

    ASSERT_TRUE(tav::UserDataWrapper::data);
    EXPECT_EQ(tav::UserDataWrapper::data->playerName, "Pilot");
    EXPECT_EQ(tav::UserDataWrapper::wrapper.getNumMails(), 3);
    const auto local = tav::DataStorage::getLocalData();
    EXPECT_EQ(local->friendKey, tav::UserDataWrapper::wrapper.getFriendKey());
    // The comparison above would also hold if both keys were still "---"; this rules that out.
    EXPECT_NE(local->friendKey, "---");
    EXPECT_EQ(rig.tracked(), std::vector<std::string>{"TRACK_LOGIN"});
    // The busy overlay of the login came and went.
    EXPECT_EQ(rig.loadingDialogs(), 0u);
    // The token the device holds is the stored one: asked for, not sent.
    EXPECT_EQ(rig.pushRegistrations(), 1);
    // The handler for returning to the game is in place by the time the world map shows. The
    // keep-alive tests below call it directly from that point.
    EXPECT_TRUE(zokr::Zo::focusGainedCallback);
    EXPECT_FALSE(rig.net.dialog->showing());
}

TEST(TitleLoginE2E, ADifferentSettingsVersionIsDownloadedOnceBeforeThePlayerDataUnderOneBusyOverlay)
{
    TitleRig rig(returningScenario(TitleRig::INSTALLED_VERSION + 7));
    // The file has to be offered under the very version the scenario announces. The next test
    // leaves this out and so gets a failed download.
    rig.serveSettings(TitleRig::INSTALLED_VERSION + 7);
    rig.returningDevice();
    auto title = pressStart(rig);
    ASSERT_TRUE(rig.frameUntil([&] { return onWorldMap(rig); }));
    // The number beside the path places the download relative to the player data: 0 is before it.
    // In the first-start test below the late download shows 1.
    EXPECT_EQ(rig.staticRequests("setting/"), (Requests{{TitleRig::settingsPath(TitleRig::INSTALLED_VERSION + 7), 0}}));
    EXPECT_EQ(tav::GameSetting::def->version, TitleRig::INSTALLED_VERSION + 7);
    EXPECT_EQ(title->serverSettingVersion(), TitleRig::INSTALLED_VERSION + 7);
    EXPECT_EQ(rig.packets(ServletConstants::PACKET_INIT_AT_LOGIN).size(), 1u);
    // One overlay in total and none left open: the download and the login share it, with no second
    // one flickering up between them.
    EXPECT_EQ(rig.loadingDialogsSeen(), 1u);
    EXPECT_EQ(rig.loadingDialogs(), 0u);
}

TEST(TitleLoginE2E, AFailedSettingsDownloadGoesOnWithTheInstalledSettings)
{
    // The server announces a newer version but no file is offered for it, so the download fails.
    TitleRig rig(returningScenario(TitleRig::INSTALLED_VERSION + 1));
    rig.returningDevice();
    pressStart(rig);
    ASSERT_TRUE(rig.frameUntil([&] { return onWorldMap(rig); }));
    // A single attempt: the failed download is not repeated and does not hold up the login.
    EXPECT_EQ(rig.staticRequests("setting/").size(), 1u);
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
    // The rows vary the platform, the reported token and the stored one. Sending needs a mobile
    // platform and a non-empty token that differs from the stored one. The empty token on iOS
    // counts as a failed registration and is logged, while the desktop row does not even ask.
    const Case cases[] = {
        {"new token on Android", zokr::Zo::PLATFORM_ANDROID, "tok-A", "", 1, true, false},
        {"changed token on iOS", zokr::Zo::PLATFORM_IOS, "tok-B", "tok-A", 1, true, false},
        {"same token", zokr::Zo::PLATFORM_ANDROID, "tok-A", "tok-A", 1, false, false},
        {"no token on iOS", zokr::Zo::PLATFORM_IOS, "", "tok-A", 1, false, true},
        {"desktop", zokr::Zo::PLATFORM_OTHER, "tok-A", "", 0, false, false},
    };
    for (const Case& c : cases) {
        TitleRig rig(returningScenario());
        rig.poseAs(c.platform);
        rig.pushToken = c.token;
        rig.returningDevice();
        // Stored before the start button is pressed, because the login compares the reported token
        // with this value.
        tav::DataStorage::getLocalData()->setPushToken(c.stored);
        pressStart(rig);
        ASSERT_TRUE(rig.frameUntil([&] { return onWorldMap(rig); })) << c.name;
        EXPECT_EQ(rig.pushRegistrations(), c.registrations) << c.name;
        if (c.sent) {
            // The packet may follow after the world map shows, so it gets its own wait of up to
            // 3000 ms.
            ASSERT_TRUE(rig.frameUntil([&] { return rig.packets(ServletConstants::PACKET_PUSH_TOKEN).size() == 1; }, 3000)) << c.name;
            const json packet = rig.packets(ServletConstants::PACKET_PUSH_TOKEN)[0];
            // The packet carries the player's push settings along with the token, both taken from
            // the local record.
            EXPECT_EQ(packet["ints"], json::array({tav::DataStorage::getLocalData()->getPushFlags()})) << c.name;
            EXPECT_EQ(packet["obj0"], *c.token) << c.name;
            // The token is also stored once sent, which turns the next login into the "same token"
            // case.
            EXPECT_EQ(tav::DataStorage::getLocalData()->getPushToken(), *c.token) << c.name;
        } else {
            // An absence cannot be waited for, so 200 ms are run off in which a wrongly sent
            // packet would turn up.
            rig.runFor(200);
            EXPECT_TRUE(rig.packets(ServletConstants::PACKET_PUSH_TOKEN).empty()) << c.name;
        }
        EXPECT_EQ(rig.logged("PushNotificationManager register failed."), c.reported) << c.name;
        // A returning player is tracked once, on every platform that tracks.
        EXPECT_EQ(rig.tracked().size(), c.platform == zokr::Zo::PLATFORM_OTHER ? 0u : 1u) << c.name;
    }
}

TEST(TitleLoginE2E, TheKeepAliveGoesOutAfterTenMinutesAwayAndResumesOnlyItsOwnSuspension)
{
    TitleRig rig(returningScenario());
    rig.returningDevice();
    pressStart(rig);
    ASSERT_TRUE(rig.frameUntil([&] { return onWorldMap(rig); }));
    // A function and not a number, so that the packets are counted anew at each use.
    const auto keepAlives = [&] { return rig.packets(ServletConstants::PACKET_KEEP_ALIVE).size(); };

    // The argument is the time spent away in milliseconds. One below the limit must neither
    // suspend the game nor send anything.
    zokr::Zo::focusGainedCallback(TitleGameState::KEEP_ALIVE_AWAY_MS - 1);
    EXPECT_FALSE(zokr::Zo::isSuspended());
    rig.runFor(100);
    EXPECT_EQ(keepAlives(), 0u);

    // The limit itself already counts as long enough. The game is suspended at once, before any
    // frame runs, and stays so while the reply is awaited.
    zokr::Zo::focusGainedCallback(TitleGameState::KEEP_ALIVE_AWAY_MS);
    EXPECT_TRUE(zokr::Zo::isSuspended());
    EXPECT_TRUE(tav::HttpConnector::main().isResponseWaiting());
    // Another request in flight: nothing more goes out.
    zokr::Zo::focusGainedCallback(3600000);
    ASSERT_TRUE(rig.frameUntil([&] { return !tav::HttpConnector::main().isResponseWaiting(); }));
    // Still one, although the handler was called again with an hour away: a waiting connection
    // blocks a second keep-alive.
    EXPECT_EQ(keepAlives(), 1u);
    EXPECT_FALSE(zokr::Zo::isSuspended());

    // A suspension someone else holds stays after the reply.
    zokr::Zo::suspend(true);
    zokr::Zo::focusGainedCallback(3600000);
    ASSERT_TRUE(rig.frameUntil([&] { return keepAlives() == 2 && !tav::HttpConnector::main().isResponseWaiting(); }));
    // The suspension was there before the keep-alive, so the reply must not lift it. A handler
    // that resumed unconditionally would restart a game that something else had paused.
    EXPECT_TRUE(zokr::Zo::isSuspended());
    // Lifted by hand, since the keep-alive leaves it alone and the flag is shared by the whole
    // process.
    zokr::Zo::suspend(false);
}

TEST(TitleLoginE2E, AnUnansweredKeepAliveResumesTheGameAfterFiveSecondsOfRealTime)
{
    TitleRig rig(returningScenario());
    rig.returningDevice();
    pressStart(rig);
    ASSERT_TRUE(rig.frameUntil([&] { return onWorldMap(rig); }));
    // The fault is set after the login, because it covers the servlet that also serves the player
    // data and would otherwise hold up the way to the map.
    rig.net.standin().setScenario({{"faults", json::array({{{"servlet", "main"}, {"action", "delay"}, {"ms", 3000}}})}});
    zokr::Zo::focusGainedCallback(TitleGameState::KEEP_ALIVE_AWAY_MS);
    ASSERT_TRUE(zokr::Zo::isSuspended());
    // 4900 ms and the 200 ms below bracket the limit: still suspended just before five seconds,
    // running again at 5100 ms.
    rig.runFor(4900);
    EXPECT_TRUE(zokr::Zo::isSuspended());
    rig.runFor(200);
    EXPECT_FALSE(zokr::Zo::isSuspended());
    // The reply is still outstanding, which shows that the timer resumed the game and not an
    // answer that came in after all.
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
    // The rows follow the login forward: no connection, the login itself, then three ways for the
    // player data to go wrong. Connection failures leave the title usable, while a refusal or an
    // unreadable reply ends at a new title. The text of the refusal is the server's own and
    // appears unchanged.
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
        // A platform that tracks, so that nothing tracked means nothing was.
        rig.poseAs(zokr::Zo::PLATFORM_ANDROID);
        if (c.unreachable) {
            // Loopback addresses on which nothing listens.
            rig.net.game->hostPrefix = "127.0.1.";
            // The connections have to be set up again for the changed host prefix to take effect.
            rig.reconnect();
        }
        rig.returningDevice();
        auto title = pressStart(rig);
        ASSERT_TRUE(rig.frameUntil([&] { return rig.net.dialog->showing().has_value(); })) << c.name;
        EXPECT_EQ(rig.net.dialog->showing()->text, c.text) << c.name;
        EXPECT_EQ(rig.net.dialog->showing()->kind, c.kind) << c.name;
        // Checked while the dialog is up: a failed login must not let the game through behind it.
        EXPECT_FALSE(onWorldMap(rig)) << c.name;
        // The connection error is answered with button 1, which leaves the player on the title;
        // the other kind is answered with button 0.
        rig.net.dialog->press(c.kind == tav::ConnectionDialog::TYPE_CONNECTION_ERROR_ATLOGIN ? 1 : 0);
        if (c.newTitle) {
            // Comparing with the title of the start tells a newly built screen from the old one
            // coming back on top.
            ASSERT_TRUE(rig.frameUntil([&] { return rig.topTitle() && rig.topTitle() != title; })) << c.name;
        } else {
            // The title stays idle with its buttons and the start button can be pressed again.
            rig.runFor(200);
            EXPECT_EQ(rig.topTitle(), title) << c.name;
            EXPECT_TRUE(title->startButton()->exists) << c.name;
        }
        // On a platform that does track, an empty list means that TRACK_LOGIN waits for a login
        // that has fully succeeded.
        EXPECT_TRUE(rig.tracked().empty()) << c.name;
    }
}

TEST(TitleLoginE2E, ADeviceWithoutAnIdGetsOneBeforeItLogsIn)
{
    TitleRig rig(returningScenario());
    // Creates the local record without giving the device an id, in contrast to returningDevice in
    // the other tests.
    tav::DataStorage::makeLocalData();
    pressStart(rig);
    ASSERT_TRUE(rig.frameUntil([&] { return onWorldMap(rig); }));
    EXPECT_EQ(rig.net.standin().requests("uiid").size(), 1u);
    const auto entrance = rig.net.standin().requests("entrance");
    ASSERT_EQ(entrance.size(), 1u);
    // The login must carry the id just obtained, and the same id must be the stored one, or the
    // next start would ask for another account.
    EXPECT_EQ(entrance[0]["form"]["u"], *tav::DataStorage::getUiid());
}

TEST(TitleLoginE2E, APlayerWithoutANameGoesThroughAgreementNameEntryAndTheOpeningTalk)
{
    TitleRig rig(newPlayerScenario());
    rig.poseAs(zokr::Zo::PLATFORM_ANDROID);
    rig.returningDevice();
    auto title = pressStart(rig);
    // Declining leaves the title idle; the start button runs the login again.
    rig.answerSeat<TitleGameState::AgreementAnswer>(TitleGameState::AGREEMENT_DIALOG)(1);
    rig.runFor(100);
    EXPECT_EQ(rig.topTitle(), title);
    // The server has accepted the login by now, yet nothing is tracked, because the player has not
    // agreed to the terms.
    EXPECT_TRUE(rig.tracked().empty());
    title->startButton()->processPush();
    // The 2 asks for the second opening of the agreement. The first one, already declined, would
    // otherwise satisfy the wait and its old callback would be used.
    rig.answerSeat<TitleGameState::AgreementAnswer>(TitleGameState::AGREEMENT_DIALOG, 2)(0);
    // Android registers for push at once, before the name entry.
    rig.answerSeat<TitleGameState::NameAccepted>(TitleGameState::NAME_ENTRY_DIALOG)();
    EXPECT_EQ(rig.pushRegistrations(), 1);
    endOpeningTalk(rig);
    ASSERT_TRUE(rig.frameUntil([&] { return onWorldMap(rig); }));
    // Each event appears once although the login ran twice, and TRACK_LOGIN comes after the
    // agreement. The declined round left no trace in the list.
    EXPECT_EQ(rig.tracked(),
              (std::vector<std::string>{"TRACK_AGREED_SERVICE", "TRACK_LOGIN", "TRACK_INPUTED_PLAYERNAME", "TRACK_OPENING_END"}));
    EXPECT_TRUE(tav::DataStorage::getLocalData()->tutorialMode);
    EXPECT_EQ(rig.net.standin().requests("entrance").size(), 2u);
}

TEST(TitleLoginE2E, AStoredLinkThatTheServerHoldsForAnotherAccountLogsInAsThatAccountWithoutTheButtons)
{
    const std::string linkedDevice = "eeeeeeee-1111-2222-3333-444444444444";
    json scenario = returningScenario();
    // The scripted reply names an account other than the device's own. That difference brings up
    // the question instead of the buttons.
    scenario["exlogin"] = json::array({{{"code", 18}, {"uiid", linkedDevice}, {"locale", ""}}});
    TitleRig rig(scenario);
    auto title = tapWithStoredLink(rig);
    ASSERT_TRUE(rig.frameUntil([&] { return rig.net.dialog->showing().has_value(); }));
    EXPECT_NE(rig.net.dialog->showing()->text.find("reinterlock"), std::string::npos);
    // Button 0 accepts the linked account. The login then starts by itself, which is why the start
    // button never appears below.
    rig.net.dialog->press(0);
    ASSERT_TRUE(rig.frameUntil([&] { return onWorldMap(rig); }));
    EXPECT_FALSE(title->startButton()->exists);
    const auto exlogin = rig.net.standin().requests("exlogin");
    ASSERT_EQ(exlogin.size(), 1u);
    EXPECT_EQ(exlogin[0]["form"]["ei"], "G-1");
    const auto entrance = rig.net.standin().requests("entrance");
    ASSERT_EQ(entrance.size(), 1u);
    // The login runs under the id the link server returned and no longer under the device's own.
    EXPECT_EQ(entrance[0]["form"]["u"], linkedDevice);
}

TEST(TitleLoginE2E, AStoredLinkTheServerConfirmsShowsTheButtons)
{
    TitleRig rig(returningScenario());
    auto title = tapWithStoredLink(rig);
    ASSERT_TRUE(rig.frameUntil([&] { return title->startButton()->exists; }));
    EXPECT_EQ(rig.net.standin().requests("exlogin").size(), 1u);
    // The link check alone does not log in; that waits for the start button.
    EXPECT_TRUE(rig.net.standin().requests("entrance").empty());
}

TEST(TitleLoginE2E, TheIosPushNoticeStartsTheRegistrationOnceWhenClosedOrAfterFiveSeconds)
{
    // Two ways lead to the registration: closing the notice or letting five seconds pass. Each
    // pass tries one of them and then lets the other happen as well.
    for (const bool closeAtOnce : {true, false}) {
        TitleRig rig(newPlayerScenario());
        rig.poseAs(zokr::Zo::PLATFORM_IOS);
        rig.pushToken = "tok-first";
        rig.returningDevice();
        pressStart(rig);
        rig.answerSeat<TitleGameState::AgreementAnswer>(TitleGameState::AGREEMENT_DIALOG)(0);
        ASSERT_TRUE(rig.waitForMessage());
        EXPECT_EQ(rig.openMessage()->kind(), MessageDialog::TYPE_MESSAGE_CHECK);
        EXPECT_EQ(rig.openMessage()->message(), "?message.pushnotification");
        if (closeAtOnce) {
            rig.answerMessage(0);
            EXPECT_EQ(rig.pushRegistrations(), 1);
            // Runs past the five seconds after the notice was closed, so a timer left running
            // would show up as a second registration.
            rig.runFor(5100);
        } else {
            // Just short of the limit nothing has been registered; the 200 ms below cross it, at
            // 5100 ms in all.
            rig.runFor(4900);
            EXPECT_EQ(rig.pushRegistrations(), 0);
            rig.runFor(200);
            EXPECT_EQ(rig.pushRegistrations(), 1);
            // The name entry opens above the notice; the notice is closed once it is out of the way.
            rig.answerSeat<TitleGameState::NameAccepted>(TitleGameState::NAME_ENTRY_DIALOG);
            rig.answerMessage(0);
        }
        // In the second pass the notice is closed after the timer has fired, and that must not
        // register again.
        EXPECT_EQ(rig.pushRegistrations(), 1) << closeAtOnce;
        EXPECT_TRUE(rig.waitForSeat(TitleGameState::NAME_ENTRY_DIALOG)) << closeAtOnce;
        rig.runFor(100);
        // Both triggers also lead on to the name entry, so a double trigger could open it twice.
        EXPECT_EQ(rig.openings(TitleGameState::NAME_ENTRY_DIALOG), 1u) << closeAtOnce;
        // The name has not been accepted in either pass, and up to this point no token has gone
        // out.
        EXPECT_TRUE(rig.packets(ServletConstants::PACKET_PUSH_TOKEN).empty());
    }
}

TEST(TitleLoginE2E, AFirstStartOfAnEditionWithACountryChoiceLoadsTheLocaleAndUpdatesTheSettingsOnlyAfterTheName)
{
    // The server's version is five ahead of the installed one, which would normally mean a
    // download before the player data. Here it has to wait until the name is taken.
    TitleRig rig(newPlayerScenario(TitleRig::INSTALLED_VERSION + 5));
    rig.serveLocaleSettings("fr");
    rig.serveSettings(TitleRig::INSTALLED_VERSION + 5);
    rig.poseAs(zokr::Zo::PLATFORM_ANDROID);
    TitleRig::setLocale("en");
    tav::GameSetting::def->rule->ruleFlags = std::vector<uint8_t>{0, 0, 0, 0, 0, 1, 0, 0, 1};
    tav::DataStorage::makeLocalData();
    ASSERT_TRUE(tav::DataStorage::isFirstLogin());
    pressStart(rig);
    // Android waits under a busy overlay for the Korean font, which never comes: the fifth search
    // gives up, 1600 ms after the press.
    const uint32_t pressed = zokr::Zo::now;
    auto chosen = rig.answerSeat<TitleGameState::CountryChosen>(TitleGameState::COUNTRY_DIALOG);
    // The first search happens at the press and four waits follow before the fifth, so the dialog
    // comes after four wait times but before five. With 400 ms each that is from 1600 up to, but
    // not including, 2000 ms.
    EXPECT_GE(zokr::Zo::now - pressed, uint32_t(4 * TitleGameState::FONT_WAIT_MS));
    EXPECT_LT(zokr::Zo::now - pressed, uint32_t(5 * TitleGameState::FONT_WAIT_MS));
    EXPECT_EQ(rig.loadingDialogsSeen(), 1u);
    EXPECT_EQ(rig.loadingDialogs(), 0u);
    // No login goes out before the country is chosen, since the choice decides which settings and
    // which language apply.
    EXPECT_TRUE(rig.net.standin().requests("entrance").empty());

    // Cleared on purpose: finding it true again below proves that the descriptions were set up
    // anew for the chosen locale.
    tav::CommonUIDesc::initialized = false;
    chosen("fr");
    ASSERT_TRUE(rig.waitForMessage());
    // Only the locale's file so far. The newer server version is known to nobody yet, as no login
    // has taken place.
    EXPECT_EQ(rig.staticRequests("setting/"), (Requests{{TitleRig::localeSettingsPath("fr"), 0}}));
    EXPECT_EQ(tav::DataStorage::getLocalData()->getLocale(), "fr");
    EXPECT_TRUE(tav::CommonUIDesc::initialized);
    EXPECT_EQ(rig.openMessage()->kind(), MessageDialog::TYPE_MESSAGE_CONFIRM_YESNO);
    EXPECT_EQ(rig.openMessage()->message(), "?message.title.useeventvoice");
    rig.answerMessage(0);
    EXPECT_TRUE(tav::DataStorage::isUsingEventVoice());
    EXPECT_TRUE(TitleGameState::chooseCountry);

    // The agreement and the name must both be through before the second settings file may be
    // fetched.
    agreeAndName(rig);
    endOpeningTalk(rig);
    ASSERT_TRUE(rig.frameUntil([&] { return onWorldMap(rig); }));
    // The server's settings version is installed in the background once the name was taken, after
    // the player data.
    ASSERT_TRUE(rig.frameUntil([&] { return rig.staticRequests("setting/").size() == 2; }));
    // The numbers beside the paths show the order: the locale's settings at 0, before the player
    // data, and the server's version at 1, after it.
    EXPECT_EQ(rig.staticRequests("setting/"),
              (Requests{{TitleRig::localeSettingsPath("fr"), 0}, {TitleRig::settingsPath(TitleRig::INSTALLED_VERSION + 5), 1}}));
    EXPECT_EQ(rig.tracked(),
              (std::vector<std::string>{"TRACK_AGREED_SERVICE", "TRACK_LOGIN", "TRACK_INPUTED_PLAYERNAME", "TRACK_OPENING_END"}));
}

TEST(TitleLoginE2E, AReturningPlayerOfThePublisherEditionGoesToTheCrossPromotion)
{
    json scenario = {{"packets", json::array({{{"packet", 10}, {"reply", TitleRig::loginData("Pilot", "en")}}})}};
    TitleRig rig(scenario);
    // Set before the title is shown; this locale is what makes the run one of the publisher
    // edition.
    TitleRig::setLocale("en");
    rig.returningDevice();
    pressStart(rig);
    ASSERT_TRUE(rig.frameUntil([&] { return rig.onSeat(TitleGameState::CROSS_PROMOTION_STATE); }));
    EXPECT_TRUE(traced(rig, "CrossPromotion.create"));
    // The promotion stands in place of the world map here, so the map must not have been created
    // as well.
    EXPECT_FALSE(traced(rig, "WorldGameState.create"));
}

TEST(TitleLoginE2E, AKeepAliveThatCannotReachTheServerResumesTheGameAndReturnsToTheTitle)
{
    TitleRig rig(returningScenario());
    rig.returningDevice();
    pressStart(rig);
    ASSERT_TRUE(rig.frameUntil([&] { return onWorldMap(rig); }));
    // Changed after the login has finished, because the refusal covers the servlet that also
    // delivers the player data.
    rig.net.standin().setScenario({{"faults", json::array({{{"servlet", "main"}, {"action", "refuse"}}})}});
    zokr::Zo::focusGainedCallback(TitleGameState::KEEP_ALIVE_AWAY_MS);
    ASSERT_TRUE(zokr::Zo::isSuspended());
    ASSERT_TRUE(rig.frameUntil([&] { return rig.topTitle() != nullptr; }));
    // The suspension must be lifted on the way back, or the new title would stand still.
    EXPECT_FALSE(zokr::Zo::isSuspended());
    // One packet in all: the refused keep-alive is not sent a second time.
    EXPECT_EQ(rig.packets(ServletConstants::PACKET_KEEP_ALIVE).size(), 1u);
}

TEST(TitleLoginE2E, ALinkPromptDeclinedOnceIsNeverShownAgainAndNoneShowsWhenAlreadySignedIn)
{
    // One showing of the title: who is signed in on the platform, whether that was so beforehand,
    // and whether the link question is expected.
    struct Visit {
        std::string playerId;
        bool signedInBefore;
        bool prompted;
    };
    // The first visit declines. The second has the same player and the third another one, and
    // neither is asked: the refusal counts for the device and not just for that player id.
    const std::vector<Visit> visits = {{"gp-7", false, true}, {"gp-7", false, false}, {"gp-8", false, false}};
    const std::vector<Visit> signedIn = {{"gp-9", true, false}};
    for (const auto& run : {visits, signedIn}) {
        // The rig is made per run and not per visit, so the stored refusal carries over from one
        // visit to the next but not into the signed-in run.
        TitleRig rig;
        rig.poseAs(zokr::Zo::PLATFORM_ANDROID);
        tav::GameSetting::def->rule->useGooglePlayGameService = true;
        tav::GameSetting::def->rule->googleIdInterlock = true;
        rig.returningDevice();
        for (const Visit& visit : run) {
            rig.native->games->playerId = visit.playerId;
            rig.native->games->signedIn = visit.signedInBefore;
            auto title = rig.showTitle();
            rig.runFor(TitleGameState::INTRO_DELAY_MS + 16);
            // The fake keeps its requests over all visits, so the number before the tap is needed
            // to recognise a new sign-in request.
            const size_t signIns = rig.native->games->requests().size();
            rig.tap(*title->pressSprite());
            if (!visit.signedInBefore) {
                ASSERT_TRUE(rig.frameUntil([&] { return rig.native->games->requests().size() > signIns; }, 2000));
                // The state is changed before the event is sent, so that a handler asking for it
                // finds the player signed in.
                rig.native->games->signedIn = true;
                rig.native->games->emit(testbed::gamesEvent(plat::GameServicesEvent::Kind::SignInSucceeded));
            }
            // An expected question gets up to 3000 ms; where none is expected, 300 ms without one
            // are enough to go on.
            EXPECT_EQ(rig.waitForMessage(visit.prompted ? 3000 : 300), visit.prompted) << visit.playerId;
            if (visit.prompted) {
                EXPECT_EQ(rig.openMessage()->kind(), MessageDialog::TYPE_MESSAGE_CONFIRM);
                EXPECT_EQ(rig.openMessage()->message(), "?message.interlock");
                rig.answerMessage(1);
                EXPECT_EQ(tav::DataStorage::getExUiid(), std::optional<std::string>("gp-7"));
                // The refusal is stored as -2 together with the player id, and this is what later
                // visits of the same run start from.
                EXPECT_EQ(tav::DataStorage::getExUiidOverried(), -2);
            }
            // Whatever happened with the question, each visit must end with the buttons, so
            // declining does not lock the player out.
            ASSERT_TRUE(rig.frameUntil([&] { return title->startButton()->exists; }, 3000)) << visit.playerId;
        }
    }
}
