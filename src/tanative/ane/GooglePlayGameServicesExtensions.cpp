/*
 * Forwards Play Games requests to the platform's service object and turns its events into
 * callbacks or log lines. create builds the wrapper and attaches the listener, and results come
 * back through onEvent. Requests other than sign-in and sign-out first pass checkSignedIn. The
 * sign-in and sign-out callbacks are stored and stay in place until the next signIn or signOut
 * replaces them.
 */
#include "tanative/ane/GooglePlayGameServicesExtensions.h"

#include "zokr/Zo.h"

namespace tanative {

using zokr::Zo;

namespace {

std::string describe(plat::GameServicesEvent::Kind kind)
{
    using Kind = plat::GameServicesEvent::Kind;
    // There is no default case, so a compiler can warn when the enum gains a kind that has no text
    // here. The return after the switch covers values outside the listed kinds.
    switch (kind) {
    case Kind::SignInSucceeded: return "signed in";
    case Kind::SignInFailed: return "sign-in failed";
    case Kind::SignedOut: return "signed out";
    case Kind::ScoreSubmitted: return "score submitted";
    case Kind::ScoreSubmitFailed: return "score submission failed";
    case Kind::AchievementUnlocked: return "achievement unlocked";
    case Kind::AchievementUnlockFailed: return "achievement unlock failed";
    case Kind::AchievementsViewDismissed: return "achievements view dismissed";
    case Kind::LeaderboardViewDismissed: return "leaderboard view dismissed";
    case Kind::AchievementIncremented: return "achievement incremented";
    case Kind::AchievementIncrementFailed: return "achievement increment failed";
    case Kind::AchievementRevealed: return "achievement revealed";
    case Kind::AchievementRevealFailed: return "achievement reveal failed";
    case Kind::AchievementsLoaded: return "achievements loaded";
    case Kind::AchievementsLoadFailed: return "achievements failed to load";
    case Kind::LeaderboardsLoaded: return "leaderboards loaded";
    case Kind::LeaderboardsLoadFailed: return "leaderboards failed to load";
    case Kind::ScoresLoaded: return "scores loaded";
    case Kind::ScoresLoadFailed: return "scores failed to load";
    }
    return "unknown result";
}

} // namespace

std::shared_ptr<GooglePlayGameServicesExtensions> GooglePlayGameServicesExtensions::create(const std::shared_ptr<plat::NativeRuntime>& runtime)
{
    // The constructor is private, so make_shared cannot reach it. The shared pointer must exist
    // before createGoogleGameService runs, because weak_from_this yields an empty pointer until a
    // shared_ptr owns the object, and the listener would then ignore every event.
    std::shared_ptr<GooglePlayGameServicesExtensions> games(new GooglePlayGameServicesExtensions());
    games->createGoogleGameService(runtime);
    return games;
}

void GooglePlayGameServicesExtensions::createGoogleGameService(const std::shared_ptr<plat::NativeRuntime>& runtime)
{
    // This exit and the one for a null service both leave games_ empty, which is the state that
    // isInert reports and the other methods test for.
    if (!runtime->isGameServicesSupported()) {
        Zo::logger().info("GooglePlayGameServicesExtensions: Play Games is not supported on this platform");
        return;
    }
    games_ = runtime->createGameServices();
    if (!games_)
        return;
    // Holding the wrapper strongly here would form a cycle, since the wrapper owns the service and
    // the service holds the listener. Locking also keeps the wrapper alive while onEvent runs, and
    // events that come after its end are ignored.
    std::weak_ptr<GooglePlayGameServicesExtensions> weak = weak_from_this();
    games_->setListener([weak](const plat::GameServicesEvent& event) {
        if (auto self = weak.lock())
            self->onEvent(event);
    });
}

void GooglePlayGameServicesExtensions::signIn(SignInCallback callback)
{
    // Stored before the request, so an event raised during signIn itself already finds it. Without
    // a service the callback is stored but not called.
    signInCallback_ = std::move(callback);
    if (games_)
        games_->signIn();
}

void GooglePlayGameServicesExtensions::signOut(SignOutCallback callback)
{
    // Run by the SignedOut event only; a failure is reported to the sign-in callback instead.
    signOutCallback_ = std::move(callback);
    if (games_)
        games_->signOut();
}

bool GooglePlayGameServicesExtensions::checkSignedIn()
{
    // A true result also proves that games_ is set, which is why the callers use it without a
    // check of their own.
    if (games_ && games_->isSignedIn())
        return true;
    Zo::logger().info("GooglePlayGameServicesExtensions: not signed in to Play Games");
    return false;
}

void GooglePlayGameServicesExtensions::showAchievements()
{
    if (checkSignedIn())
        games_->showAchievements();
}

void GooglePlayGameServicesExtensions::showAllLeaderboards()
{
    if (checkSignedIn())
        games_->showAllLeaderboards();
}

void GooglePlayGameServicesExtensions::submitScore(const std::string& leaderboardId, int points)
{
    // A score offered while signed out is dropped with a log line, not kept for a later sign-in.
    if (checkSignedIn())
        games_->submitScore(leaderboardId, points);
}

void GooglePlayGameServicesExtensions::unlockAchievement(const std::string& achievementId)
{
    if (checkSignedIn())
        games_->unlockAchievement(achievementId);
}

void GooglePlayGameServicesExtensions::revealAchievement(const std::string& achievementId)
{
    if (checkSignedIn())
        games_->revealAchievement(achievementId);
}

void GooglePlayGameServicesExtensions::incrementAchievement(const std::string& achievementId, int steps)
{
    if (checkSignedIn())
        games_->incrementAchievement(achievementId, steps);
}

void GooglePlayGameServicesExtensions::loadAchievements()
{
    if (checkSignedIn())
        games_->loadAchievements();
}

void GooglePlayGameServicesExtensions::loadLeaderboards()
{
    if (checkSignedIn())
        games_->loadLeaderboards();
}

void GooglePlayGameServicesExtensions::loadScores(const std::string& leaderboardId)
{
    // The last two arguments are fixed here, so a caller chooses only the leaderboard.
    if (checkSignedIn())
        games_->loadScores(leaderboardId, 2, false);
}

void GooglePlayGameServicesExtensions::onEvent(const plat::GameServicesEvent& event)
{
    using Kind = plat::GameServicesEvent::Kind;
    // Failures are handled ahead of the switch whatever request they belong to, so a sign-in
    // callback must be ready for SIGNIN_FAILED long after its own sign-in has finished.
    if (event.isFailure()) {
        Zo::logger().info("GooglePlayGameServicesExtensions: " + describe(event.kind) + ": " + event.reason);
        // Runs a copy, so the callback may call signIn and replace the stored one without
        // destroying the function that is still executing.
        if (auto callback = signInCallback_)
            callback(SIGNIN_FAILED, event.reason, "");
        return;
    }
    switch (event.kind) {
    case Kind::SignInSucceeded:
        // games_ needs no check here: onEvent is reached only through the listener set on it, and
        // it is not cleared afterwards.
        if (auto callback = signInCallback_)
            callback(SIGNIN_SUCCEEDED, games_->currentPlayerId(), games_->currentPlayerName());
        break;
    case Kind::SignedOut:
        if (auto callback = signOutCallback_)
            callback();
        break;
    case Kind::AchievementsLoaded:
    case Kind::LeaderboardsLoaded:
    case Kind::ScoresLoaded:
        logLoaded(event);
        break;
    // The remaining kinds have no callback and leave only a log line.
    default:
        Zo::logger().info("GooglePlayGameServicesExtensions: " + describe(event.kind));
        break;
    }
}

// The event kind picks the list that is read. The last branch treats anything else as scores, so
// only the three loaded kinds may be passed in.
void GooglePlayGameServicesExtensions::logLoaded(const plat::GameServicesEvent& event)
{
    using Kind = plat::GameServicesEvent::Kind;
    size_t count = 0;
    if (event.kind == Kind::AchievementsLoaded) {
        for (const auto& a : event.achievements) {
            // State 0 is the one that prints as unlocked true; any other state prints false.
            std::string line = "achievement " + a.name + ", " + a.id + ", " + a.description + ", updated "
                + std::to_string(static_cast<long long>(a.lastUpdate)) + ", unlocked " + (a.state == 0 ? "true" : "false");
            // Only type 1 shows progress: currentSteps 3 and totalSteps 10 add ", steps 3/10" to
            // the line.
            if (a.type == 1)
                line += ", steps " + std::to_string(a.currentSteps) + "/" + std::to_string(a.totalSteps);
            Zo::logger().info(line);
        }
        count = event.achievements.size();
    } else if (event.kind == Kind::LeaderboardsLoaded) {
        for (const auto& l : event.leaderboards)
            Zo::logger().info("leaderboard " + l.id + ", " + l.name + ", order " + std::to_string(l.scoreOrder));
        count = event.leaderboards.size();
    } else {
        for (const auto& s : event.scores)
            Zo::logger().info("score " + s.displayScore + " (" + std::to_string(s.score) + "), rank " + s.displayRank + " ("
                + std::to_string(s.rank) + "), " + s.playerName + ", " + s.playerId + ", "
                + std::to_string(static_cast<long long>(s.timestamp)));
        count = event.scores.size();
    }
    // Written for an empty list too, for example "scores loaded: 0".
    Zo::logger().info(describe(event.kind) + ": " + std::to_string(count));
}

} // namespace tanative
