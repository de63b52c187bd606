// What the modes that spawn waves share: the player's placements, the escape enemies sorted at the
// start of an attempt, the count after a wave has entered and the random cell of an escape enemy.
#include "tav/battle/BattleArranger.h"

#include "tav/battle/BattleSession.h"
#include "tav/battle/ModeView.h"
#include "tav/battle/field/BattleField.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/SectionList.h"
#include "tav/battle/field/SectionSprite.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/CampaignEscapeEnemyParam.h"
#include "tav/data/compati/CampaignWaveParam.h"

#include <algorithm>
#include <cmath>

namespace tav {

namespace {

// A draw in [0, n) from a uniform value in [0, 1).
size_t pick(double r, size_t n)
{
    // floor maps r = 0.99 and n = 3 to 2. The cap covers a product that rounds up to n, and n must
    // not be 0 because n - 1 would wrap.
    return std::min(n - 1, size_t(std::floor(r * double(n))));
}

} // namespace

// The model is moved into the section, which owns it from then on. The callback may be empty, and
// it runs only once the robo has entered.
void BattleArranger::enterPlayerRobo(SectionSprite& section, const BattleRoboData& data,
                                     const std::function<void()>& callback)
{
    auto model = RoboModel::make(this, UserDataWrapper::wrapper.getCardCostLimit());
    model->setupFromBattleRoboData(data, -1, deckPowerRate, deckHpRate, true);
    section.enterRobo(std::move(model));
    if (callback)
        callback();
}

// Sorts by wave: entries with a wave of 0 or more go to escapeEnemyMap, negative ones to `randoms`
// with a drawn wave. The key in all three maps is the position in `escapes`, so skipped null
// entries leave gaps and do not shift the others.
void BattleArranger::sortEscapeEnemies(const std::vector<std::shared_ptr<CampaignEscapeEnemyParam>>& escapes,
                                       size_t waveCount, EscapeEnemyMap& randoms, bool drawWithoutWaves)
{
    escapeEnemyMap.clear();
    randoms.clear();
    randomEscapeEnemyInfoMap.clear();
    for (size_t i = 0; i < escapes.size(); ++i) {
        const auto& escape = escapes[i];
        if (!escape || !escape->enemy)
            continue;
        const auto id = int32_t(i);
        if (escape->wave >= 0) {
            escapeEnemyMap[id] = escape;
            continue;
        }
        randoms[id] = escape;
        int32_t drawn = 0;
        // With drawWithoutWaves the value is drawn even when there are no waves to pick from and
        // the wave stays 0. That draw still advances the rules' stream, so leaving it out would
        // change every later draw of a seeded battle.
        if (waveCount > 0 || drawWithoutWaves) {
            const double r = field().rules.next();
            if (waveCount > 0)
                drawn = int32_t(pick(r, waveCount));
        }
        // The pair holds the drawn wave and the enter time, where -1 means not yet timed.
        // waveSpawned fills in the time.
        randomEscapeEnemyInfoMap[id] = {drawn, -1};
    }
}

// Must run once per entered wave, while waveIndex still names that wave. With three waves and
// waveIndex 0, it times the escape enemies drawn for wave 0, shows wave 1 of 3, sets the time of
// the next wave and returns true. After the last wave it returns false.
bool BattleArranger::waveSpawned(const std::vector<std::shared_ptr<CampaignWaveParam>>& waves)
{
    // The test for -1 keeps a time that was set by an earlier wave from being pushed back.
    for (auto& [id, info] : randomEscapeEnemyInfoMap)
        if (info[0] <= int32_t(waveIndex) && info[1] == -1)
            info[1] = now() + ESCAPE_ENEMY_ENTER_TIME;
    ++waveIndex;
    const auto total = int32_t(waves.size());
    manager_->modeView().updateWave(int32_t(waveIndex), total, total >= 2);
    if (waveIndex < waves.size()) {
        const auto& next = waves[waveIndex];
        // The interval is scaled by 1000 to the unit of now(). A null wave entry counts as
        // interval 0, so it is due at once.
        nextWaveTime = now() + (next ? next->interval : 0) * 1000;
        noticeDone = false;
        return true;
    }
    nextWaveTime = -1;
    return false;
}

// Takes one value from the rules' stream per cell, though only the first cell is returned. `cells`
// must not be empty, since front() needs an element.
SectionSprite* BattleArranger::shuffledFirst(const SectionList& cells)
{
    std::vector<SectionSprite*> order(cells.begin(), cells.end());
    for (size_t i = 0; i < order.size(); ++i)
        std::swap(order[i], order[pick(field().rules.next(), order.size())]);
    return order.front();
}

} // namespace tav
