/*
 * Builds the draw order of a battle and hands it out one draw at a time. setup copies the dealt
 * lists and may insert the supporter's marker; nextRobo then advances a counter over that order
 * and leaves the lookup to getRobo. The order and the combine levels are parallel lists, so an
 * insertion into one needs the same insertion into the other.
 */
#include "tav/battle/BattleDeck.h"

#include "tav/battle/field/BattleRandom.h"
#include "tav/data/GameSetting.h"

#include <algorithm>
#include <cmath>

namespace tav {

void BattleDeck::setup(const BattleDeckData& deckdata, const std::shared_ptr<UserProfileData>& supporter,
                       BattleRandom& random)
{
    roboAppearanceCount = 0;
    robos = deckdata.robos.value_or(std::vector<std::shared_ptr<RoboData>>{});
    roboIndices = deckdata.roboIndices.value_or(std::vector<int32_t>{});
    roboCombineLevels = deckdata.roboCombineLevels.value_or(std::vector<int32_t>{});
    supporterRobo.reset();
    supporterFollowMutual = false;

    const auto n = int32_t(roboIndices.size());
    // The supporter fields were cleared above, so a retry that stops here keeps no card from the
    // battle before.
    if (!supporter || n < SUPPORTER_MIN_DRAWS)
        return;
    supporterRobo = std::make_shared<RoboData>();
    supporterRobo->roboId = supporter->leaderRoboId;
    supporterRobo->level = supporter->leaderRoboLevel;
    supporterRobo->evolutionGrade = supporter->leaderRoboEvolutionGrade;
    supporterRobo->uniqueKey = -1;

    // An order of exactly six puts the card at the end and takes no value from `random`.
    int32_t at = n;
    if (n > SUPPORTER_MIN_DRAWS) {
        // For 30 draws the flag gives a span of 6 and positions 6 to 11; without it the span is 24
        // and the positions are 6 to 29.
        const int32_t span = GameSetting::hasRuleFlag(RULEFLAG_SUPPORTER_IN_WINDOW)
                                 ? std::min(SUPPORTER_WINDOW, n - SUPPORTER_MIN_DRAWS)
                                 : n - SUPPORTER_MIN_DRAWS;
        at = SUPPORTER_MIN_DRAWS + int32_t(std::floor(random.next() * span));
    }
    roboIndices.insert(roboIndices.begin() + at, SUPPORTER_INDEX);
    // A server list of combine levels shorter than the order gives the missing draws none.
    if (roboCombineLevels.size() < size_t(n))
        roboCombineLevels.resize(size_t(n), 0);
    // This entry only keeps the two lists aligned: getRobo answers a supporter draw before it
    // reads the levels.
    roboCombineLevels.insert(roboCombineLevels.begin() + at, SUPPORTER_INDEX);
    supporterFollowMutual = supporter->followState == UserProfileData::FOLLOWSTATE_FOLLOW_MUTUAL;
}

std::optional<BattleDeck::Draw> BattleDeck::nextRobo()
{
    if (roboAppearanceCount >= int32_t(roboIndices.size()))
        return std::nullopt;
    // The count advances even when getRobo finds no robo, so a bad element uses up its turn and
    // cannot block the pile.
    return getRobo(roboAppearanceCount++);
}

std::optional<BattleDeck::Draw> BattleDeck::getRobo(int32_t appearanceCount) const
{
    if (appearanceCount < 0 || size_t(appearanceCount) >= roboIndices.size())
        return std::nullopt;
    const int32_t e = roboIndices[size_t(appearanceCount)];
    // Any negative element means the supporter. Its combine count is 1 for a mutual follow and 0
    // otherwise, whatever the level list holds.
    if (e < 0)
        return supporterRobo ? std::optional<Draw>(Draw{supporterRobo, supporterFollowMutual ? 1 : 0}) : std::nullopt;
    if (size_t(e) >= robos.size() || !robos[size_t(e)])
        return std::nullopt;
    const int32_t combines
        = size_t(appearanceCount) < roboCombineLevels.size() ? roboCombineLevels[size_t(appearanceCount)] : 0;
    return Draw{robos[size_t(e)], combines};
}

std::shared_ptr<RoboData> BattleDeck::getLeaderRobo() const
{
    return robos.empty() ? nullptr : robos.front();
}

int32_t BattleDeck::getNumRestRobos() const
{
    // The supporter's card is included, since setup put it into the order.
    return std::max(0, int32_t(roboIndices.size()) - roboAppearanceCount);
}

} // namespace tav
