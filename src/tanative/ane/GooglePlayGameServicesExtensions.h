// Play Games on Android: sign-in and sign-out, achievements, leaderboards and scores. Where the
// platform has no Play Games the wrapper exists but stays inert: it is never signed in and does
// nothing.
#pragma once

#include "platform/native/NativeRuntime.h"

#include <functional>
#include <memory>
#include <string>

namespace tanative {

class GooglePlayGameServicesExtensions : public std::enable_shared_from_this<GooglePlayGameServicesExtensions> {
public:
    static constexpr int SIGNIN_SUCCEEDED = 0;
    static constexpr int SIGNIN_FAILED = 1;
    // (0, player id, player name) after a sign-in; (1, failure reason, "") after any failure.
    using SignInCallback = std::function<void(int result, const std::string& playerIdOrReason, const std::string& playerName)>;
    using SignOutCallback = std::function<void()>;

    static std::shared_ptr<GooglePlayGameServicesExtensions> create(const std::shared_ptr<plat::NativeRuntime>& runtime);

    bool isInert() const { return !games_; }
    void signIn(SignInCallback callback);
    void signOut(SignOutCallback callback);
    bool checkSignedIn();
    void showAchievements();
    void showAllLeaderboards();
    void submitScore(const std::string& leaderboardId, int points);
    void unlockAchievement(const std::string& achievementId);
    void revealAchievement(const std::string& achievementId);
    void incrementAchievement(const std::string& achievementId, int steps);
    void loadAchievements();
    void loadLeaderboards();
    void loadScores(const std::string& leaderboardId);

private:
    GooglePlayGameServicesExtensions() = default;
    void createGoogleGameService(const std::shared_ptr<plat::NativeRuntime>& runtime);
    void onEvent(const plat::GameServicesEvent& event);
    void logLoaded(const plat::GameServicesEvent& event);

    std::shared_ptr<plat::GameServices> games_;
    SignInCallback signInCallback_;
    SignOutCallback signOutCallback_;
};

} // namespace tanative
