/*
 * Gives a player record its starting robos and resets its per-mode and daily figures. The robos
 * are appended, whereas the per-mode lists are replaced.
 */
#include "tav/data/PlayDataDeprecated.h"

namespace tav {

void PlayDataDeprecated::init()
{
    for (int32_t roboId : {10, 40, 140, 70}) {
        // Raised before use, so a fresh record hands out keys 1 to 4. The decks receive this key,
        // not the robo id.
        const int32_t key = ++lastUniqueKey;
        allRoboData.push_back(OwnedRobo{key, roboId});
        for (DeckDataDeprecated& deck : decks)
            deck.addToFirstEmpty(key);
    }
    winCount.assign(MODE_COUNT, 0);
    lossCount.assign(MODE_COUNT, 0);
    drawCount.assign(MODE_COUNT, 0);
    rating.assign(MODE_COUNT, INITIAL_RATING);
    rank.assign(MODE_COUNT, -1);
    dailyDate = dailyCount = dailyStreak = 0;
    dailyLastPlayedTime = 0;
    dailyWaveBestRecord = dailyWaveTodayRecord = 0;
}

} // namespace tav
