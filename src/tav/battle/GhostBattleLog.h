// The player's own match battle being recorded as a new recorded deck: every robo in the order it
// entered with its cell, to which the finish adds the hand still alive and the deck never drawn.
#pragma once

#include "tav/data/compati/BattleRoboData.h"
#include "tav/data/compati/GhostBattleData.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tav {

class BattleDeck;

class GhostBattleLog {
public:
    // The cell of a robo that was never placed, by its weapon's range: the front line for short
    // range, the rear line for long, the middle for the rest; always the middle lane.
    static int32_t getSuitablePosition(int32_t roboId);

    void roboEntered(std::shared_ptr<BattleRoboData> data, int32_t posIndex);
    // The recorded deck: what entered, then the deck's undrawn appearances at suitable cells.
    std::shared_ptr<GhostBattleData> createGhostBattleData(const BattleDeck& deck, uint32_t energyInterval,
                                                           uint32_t initialEnergy) const;

    std::vector<std::shared_ptr<BattleRoboData>> robos;
    std::vector<int32_t> positions;
};

} // namespace tav
