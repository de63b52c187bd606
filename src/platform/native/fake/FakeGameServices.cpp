/*
 * Turns requests that carry numbers or flags into lines of text, and passes a test's event to the
 * listener at once.
 */
#include "platform/native/fake/FakeGameServices.h"

namespace plat {

void FakeGameServices::submitScore(const std::string& leaderboardId, int points)
{
    requests_.push_back("submitScore " + leaderboardId + " " + std::to_string(points));
}

void FakeGameServices::incrementAchievement(const std::string& achievementId, int steps)
{
    requests_.push_back("incrementAchievement " + achievementId + " " + std::to_string(steps));
}

void FakeGameServices::loadScores(const std::string& leaderboardId, int span, bool friendsOnly)
{
    // Span 2 with friendsOnly set on board b gives "loadScores b 2 true".
    requests_.push_back("loadScores " + leaderboardId + " " + std::to_string(span) + (friendsOnly ? " true" : " false"));
}

void FakeGameServices::emit(const GameServicesEvent& event)
{
    // The call goes through a copy, so a listener may replace itself while it runs.
    if (auto listener = listener_)
        listener(event);
}

} // namespace plat
