// The device's game service (Play Games on Android): sign-in, achievements, leaderboards and
// scores. Every request ends in one result event.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat {

struct GameAchievement {
    std::string id;
    std::string name;
    std::string description;
    double lastUpdate = 0; // epoch ms
    int state = 0;         // 0 unlocked
    int type = 0;          // 1 incremental
    int currentSteps = 0;
    int totalSteps = 0;
};

struct GameLeaderboard {
    std::string id;
    std::string name;
    int scoreOrder = 0;
};

struct GameScore {
    std::string displayScore;
    int64_t score = 0;
    std::string displayRank;
    int64_t rank = 0;
    std::string playerName;
    std::string playerId;
    double timestamp = 0; // epoch ms
};

struct GameServicesEvent {
    enum class Kind {
        SignInSucceeded,
        SignInFailed,
        SignedOut,
        ScoreSubmitted,
        ScoreSubmitFailed,
        AchievementUnlocked,
        AchievementUnlockFailed,
        AchievementsViewDismissed,
        LeaderboardViewDismissed,
        AchievementIncremented,
        AchievementIncrementFailed,
        AchievementRevealed,
        AchievementRevealFailed,
        AchievementsLoaded,
        AchievementsLoadFailed,
        LeaderboardsLoaded,
        LeaderboardsLoadFailed,
        ScoresLoaded,
        ScoresLoadFailed,
    };
    Kind kind = Kind::SignInSucceeded;
    std::string reason; // of a failure
    std::vector<GameAchievement> achievements;
    std::vector<GameLeaderboard> leaderboards;
    std::vector<GameScore> scores;

    bool isFailure() const;
};

class GameServices {
public:
    using Listener = std::function<void(const GameServicesEvent& event)>;

    virtual ~GameServices() = default;

    virtual void setListener(Listener listener) = 0;
    virtual void signIn() = 0;
    virtual void signOut() = 0;
    virtual bool isSignedIn() const = 0;
    virtual std::string currentPlayerId() const = 0;
    virtual std::string currentPlayerName() const = 0;
    virtual void showAchievements() = 0;
    virtual void showAllLeaderboards() = 0;
    virtual void submitScore(const std::string& leaderboardId, int points) = 0;
    virtual void unlockAchievement(const std::string& achievementId) = 0;
    virtual void revealAchievement(const std::string& achievementId) = 0;
    virtual void incrementAchievement(const std::string& achievementId, int steps) = 0;
    virtual void loadAchievements() = 0;
    virtual void loadLeaderboards() = 0;
    virtual void loadScores(const std::string& leaderboardId, int span, bool friendsOnly) = 0;
};

} // namespace plat
