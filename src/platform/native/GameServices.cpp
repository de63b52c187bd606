#include "platform/native/GameServices.h"

namespace plat {

bool GameServicesEvent::isFailure() const
{
    switch (kind) {
    case Kind::SignInFailed:
    case Kind::ScoreSubmitFailed:
    case Kind::AchievementUnlockFailed:
    case Kind::AchievementIncrementFailed:
    case Kind::AchievementRevealFailed:
    case Kind::AchievementsLoadFailed:
    case Kind::LeaderboardsLoadFailed:
    case Kind::ScoresLoadFailed:
        return true;
    default:
        return false;
    }
}

} // namespace plat
