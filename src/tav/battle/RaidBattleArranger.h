// The mode of a raid. It holds the raid and its escape enemies; the boss, its sub-bosses, the
// rescuers' power and the raid finish packet build on it.
#pragma once

#include "tav/battle/BattleArranger.h"
#include "tav/data/RaidBattleInfoWrapper.h"
#include "tav/data/compati/CampaignEscapeEnemyParam.h"

#include <memory>
#include <optional>
#include <vector>

namespace tav {

class RaidBattleArranger : public BattleArranger {
public:
    using EscapeEnemies = std::optional<std::vector<std::shared_ptr<CampaignEscapeEnemyParam>>>;

    RaidBattleArranger(std::shared_ptr<RaidBattleInfoWrapper> raidInfoWrapper, EscapeEnemies escapeEnemys)
        : raidInfoWrapper(std::move(raidInfoWrapper))
        , escapeEnemys(std::move(escapeEnemys))
    {
    }

    std::shared_ptr<RaidBattleInfoWrapper> raidInfoWrapper;
    EscapeEnemies escapeEnemys;
};

} // namespace tav
