/*
 * Collects the player's placements during a match and turns them into a deck that can be replayed.
 * roboEntered() appends each robo with its cell, and createGhostBattleData() adds the rest of the
 * deck behind them. Both lists grow in step, because the replay looks up a robo's cell by the
 * robo's index.
 */
#include "tav/battle/GhostBattleLog.h"

#include "tav/battle/BattleDeck.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/WeaponDef.h"

namespace tav {

// Picks a cell by weapon range for a robo that was never placed: 1, 4 or 7, which share the same p
// % 3 and differ in p / 3. An unknown robo or weapon gets 4.
int32_t GhostBattleLog::getSuitablePosition(int32_t roboId)
{
    const auto def = GameSetting::getRoboDef(roboId);
    const auto weapon = def ? GameSetting::getWeaponDef(def->weaponId) : nullptr;
    const int32_t range = weapon ? weapon->rangeType : -1;
    if (range == 0 || range == 4)
        return 1;
    if (range == 1)
        return 7;
    return 4;
}

void GhostBattleLog::roboEntered(std::shared_ptr<BattleRoboData> data, int32_t posIndex)
{
    robos.push_back(std::move(data));
    positions.push_back(posIndex);
}

std::shared_ptr<GhostBattleData> GhostBattleLog::createGhostBattleData(const BattleDeck& deck, uint32_t energyInterval,
                                                                       uint32_t initialEnergy) const
{
    auto data = std::make_shared<GhostBattleData>();
    // The server fills in the name and the points.
    data->playerName = "";
    data->point = 0;
    std::vector<std::shared_ptr<BattleRoboData>> list = robos;
    std::vector<int32_t> cells = positions;
    const auto leader = deck.getLeaderRobo();
    const auto& rule = GameSetting::def ? GameSetting::def->rule : nullptr;
    const int32_t count = int32_t(deck.roboIndices.size());
    // Works on copies, so the log stays unchanged. With 20 deck entries and roboAppearanceCount
    // 12, entries 12 to 19 are added; one without a robo adds neither robo nor cell.
    for (int32_t j = deck.roboAppearanceCount; j < count; ++j) {
        const auto draw = deck.getRobo(j);
        if (!draw || !draw->robo)
            continue;
        auto entry = std::make_shared<BattleRoboData>();
        entry->roboId = draw->robo->roboId;
        entry->level = int16_t(draw->robo->level);
        entry->evolutionGrade = draw->robo->evolutionGrade;
        entry->numCombines = int8_t(draw->numCombines);
        entry->costRate = int8_t(draw->robo == leader && rule ? rule->leagerCostRate : 100);
        entry->supporter = false;
        list.push_back(entry);
        cells.push_back(getSuitablePosition(entry->roboId));
    }
    data->robos = std::move(list);
    data->positions = std::move(cells);
    data->energyInterval = int32_t(energyInterval);
    data->initialEnergy = int32_t(initialEnergy);
    return data;
}

} // namespace tav
