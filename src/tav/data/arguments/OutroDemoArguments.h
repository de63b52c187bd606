#pragma once

#include "tav/data/compati/CampaignDef.h"
#include "tav/data/compati/TalkDef.h"
#include "tav/data/compati/ZoneDef.h"

#include <cstdint>
#include <memory>

namespace tav {

// "OutroPanel" (a BattleDemo), made with the battle screen (so that its loads count in the
// battle's) for a stage whose campaign has an outro talk that is not firstClearOnly for a campaign
// cleared before; shown only after a victory, otherwise disposed unshown with the battle screen.
struct OutroDemoArguments {
    std::shared_ptr<ZoneDef> zone;
    std::shared_ptr<CampaignDef> campaign;
    std::shared_ptr<TalkDef> talk;
    int32_t leaderRoboId = -1;
};

} // namespace tav
