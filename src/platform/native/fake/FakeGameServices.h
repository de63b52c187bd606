// A game service for tests: records each request as a line ("unlockAchievement ach1"), holds a
// signed-in flag and player, and lets the test deliver the service's results.
#pragma once

#include "platform/native/GameServices.h"

namespace plat {

// Requests and results are not linked here: a request only adds its line, and nothing comes back
// until the test calls emit().
class FakeGameServices : public GameServices {
public:
    void setListener(Listener listener) override { listener_ = std::move(listener); }
    // Leaves signedIn as it is; a test that wants the sign-in to succeed sets the flag and the
    // player itself, then emits the result. signOut() likewise does not clear them.
    void signIn() override { requests_.push_back("signIn"); }
    void signOut() override { requests_.push_back("signOut"); }
    bool isSignedIn() const override { return signedIn; }
    std::string currentPlayerId() const override { return playerId; }
    std::string currentPlayerName() const override { return playerName; }
    void showAchievements() override { requests_.push_back("showAchievements"); }
    void showAllLeaderboards() override { requests_.push_back("showAllLeaderboards"); }
    void submitScore(const std::string& leaderboardId, int points) override;
    void unlockAchievement(const std::string& achievementId) override { requests_.push_back("unlockAchievement " + achievementId); }
    void revealAchievement(const std::string& achievementId) override { requests_.push_back("revealAchievement " + achievementId); }
    void incrementAchievement(const std::string& achievementId, int steps) override;
    void loadAchievements() override { requests_.push_back("loadAchievements"); }
    void loadLeaderboards() override { requests_.push_back("loadLeaderboards"); }
    void loadScores(const std::string& leaderboardId, int span, bool friendsOnly) override;

    // Runs the listener before it returns; without a listener the event is dropped, not kept for a
    // later one.
    void emit(const GameServicesEvent& event);
    // The live list, oldest first: later requests show up in a reference already held.
    const std::vector<std::string>& requests() const { return requests_; }

    bool signedIn = false;
    std::string playerId;
    std::string playerName;

private:
    // One listener at a time; setting another replaces it.
    Listener listener_;
    std::vector<std::string> requests_;
};

} // namespace plat
