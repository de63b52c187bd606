/*
 * Exercises the game services wrapper against a fake service. Requests go from the wrapper to the
 * fake, which logs them as text, and events emitted by the fake come back through the callbacks.
 * Whether the fake is signed in decides if a request gets through.
 */
#include "tanative/ane/GooglePlayGameServicesExtensions.h"

#include "platform/native/fake/FakeNativeRuntime.h"
#include "support/NativeTestbed.h"

#include <gtest/gtest.h>

using tanative::GooglePlayGameServicesExtensions;
using Kind = plat::GameServicesEvent::Kind;

namespace {

// Member order matters: the wrapper is created from runtime, and games refers to an object that
// runtime owns.
struct PlayGames : ::testing::Test {
    std::shared_ptr<plat::FakeNativeRuntime> runtime = plat::FakeNativeRuntime::posingAsAndroid();
    std::shared_ptr<GooglePlayGameServicesExtensions> wrapper = GooglePlayGameServicesExtensions::create(runtime);
    plat::FakeGameServices& games = *runtime->games;
    std::vector<std::string> results;

    void signIn()
    {
        // Code 0 carries the player's id and name; code 1 carries a reason and an empty second
        // text.
        wrapper->signIn([this](int code, const std::string& a, const std::string& b) {
            results.push_back(std::to_string(code) + " " + a + " " + b);
        });
    }
};

} // namespace

TEST_F(PlayGames, SignInAnswersWithThePlayerAndEveryFailureWithItsReason)
{
    games.playerId = "P-1";
    games.playerName = "Ace";
    signIn();
    games.emit(testbed::gamesEvent(Kind::SignInSucceeded));
    // One sign-in callback receives failures of later operations too, so it must stay registered.
    // Each reason is built from the event's enum value, giving r1, r4, r6 and r18.
    for (Kind failure : {Kind::SignInFailed, Kind::ScoreSubmitFailed, Kind::AchievementUnlockFailed, Kind::ScoresLoadFailed})
        games.emit(testbed::gamesEvent(failure, "r" + std::to_string(static_cast<int>(failure))));
    // These two events add nothing to the results.
    games.emit(testbed::gamesEvent(Kind::AchievementUnlocked));
    games.emit(testbed::gamesEvent(Kind::LeaderboardViewDismissed));
    EXPECT_EQ(results, (std::vector<std::string>{"0 P-1 Ace", "1 r1 ", "1 r4 ", "1 r6 ", "1 r18 "}));

    int signOuts = 0;
    wrapper->signOut([&] { ++signOuts; });
    games.emit(testbed::gamesEvent(Kind::SignedOut));
    EXPECT_EQ(signOuts, 1);
}

TEST_F(PlayGames, OperationsRunOnlyWhileSignedIn)
{
    auto runAll = [this] {
        wrapper->showAchievements();
        wrapper->showAllLeaderboards();
        wrapper->submitScore("LB", 50);
        wrapper->unlockAchievement("A1");
        wrapper->revealAchievement("A2");
        wrapper->incrementAchievement("A3", 2);
        wrapper->loadAchievements();
        wrapper->loadLeaderboards();
        wrapper->loadScores("LB");
    };
    EXPECT_FALSE(wrapper->checkSignedIn());
    runAll();
    // None of the nine calls reached the service while signed out.
    EXPECT_TRUE(games.requests().empty());
    games.signedIn = true;
    runAll();
    // The same calls now arrive in order. For loadScores the caller gave just "LB"; the wrapper
    // supplies the 2 and the false.
    EXPECT_EQ(games.requests(), (std::vector<std::string>{"showAchievements", "showAllLeaderboards", "submitScore LB 50",
        "unlockAchievement A1", "revealAchievement A2", "incrementAchievement A3 2", "loadAchievements",
        "loadLeaderboards", "loadScores LB 2 false"}));
    // Nothing is expected of this event except that the wrapper takes it without failing.
    auto loaded = testbed::gamesEvent(Kind::AchievementsLoaded);
    loaded.achievements.resize(1);
    loaded.achievements[0].type = 1;
    games.emit(loaded);
}

TEST_F(PlayGames, WithoutPlayGamesTheWrapperIsInert)
{
    auto ios = plat::FakeNativeRuntime::posingAsIOS();
    auto inert = GooglePlayGameServicesExtensions::create(ios);
    EXPECT_TRUE(inert->isInert());
    EXPECT_FALSE(inert->checkSignedIn());
    // The wrapper does not even create the service on this platform.
    EXPECT_EQ(ios->gameServicesCreated, 0);
}
