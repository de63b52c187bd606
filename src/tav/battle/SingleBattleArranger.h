// The mode of a campaign stage battle. It holds what the stage is fought with; the waves, escape
// enemies, enemy skills and the finish packet build on it.
#pragma once

#include "tav/battle/BattleArranger.h"
#include "tav/data/compati/CampaignEscapeEnemyParam.h"
#include "tav/data/compati/ZoneDef.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tav {

class SingleBattleArranger : public BattleArranger {
public:
    using EscapeEnemies = std::optional<std::vector<std::shared_ptr<CampaignEscapeEnemyParam>>>;

    SingleBattleArranger(std::shared_ptr<ZoneDef> zonedef, uint32_t campaignIndex, EscapeEnemies escapeEnemys)
        : zonedef(std::move(zonedef))
        , campaignIndex(campaignIndex)
        , escapeEnemys(std::move(escapeEnemys))
    {
    }

    std::shared_ptr<ZoneDef> zonedef;
    uint32_t campaignIndex;
    EscapeEnemies escapeEnemys;
};

} // namespace tav
