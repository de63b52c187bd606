// The mode of a match against a player's recorded deck. It holds the recording; the replay of its
// placements, its energy and the match finish packet build on it.
#pragma once

#include "tav/battle/BattleArranger.h"
#include "tav/data/compati/GhostBattleData.h"

#include <memory>

namespace tav {

class GhostBattleArranger : public BattleArranger {
public:
    explicit GhostBattleArranger(std::shared_ptr<GhostBattleData> ghostData)
        : ghostData(std::move(ghostData))
    {
    }

    std::shared_ptr<GhostBattleData> ghostData;
};

} // namespace tav
