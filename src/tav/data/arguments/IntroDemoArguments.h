#pragma once

#include "tav/data/RaidBattleInfoWrapper.h"
#include "tav/data/compati/CampaignDef.h"
#include "tav/data/compati/GhostBattleData.h"
#include "tav/data/compati/TalkDef.h"
#include "tav/data/compati/ZoneDef.h"

#include <cstdint>
#include <memory>

namespace tav {

// "IntroPanel", the cut-scene that opens every battle (a BattleDemo). A stage battle gives its
// campaign and, unless it is firstClearOnly for a campaign cleared before, the campaign's intro
// talk; a match gives the opponent's recorded deck (with a zone id below 0); a raid gives the raid
// as it stood when the battle began.
struct IntroDemoArguments {
    std::shared_ptr<ZoneDef> zone;
    std::shared_ptr<CampaignDef> campaign;
    std::shared_ptr<TalkDef> talk;
    // The leader of the player's battle deck.
    int32_t leaderRoboId = -1;
    std::shared_ptr<GhostBattleData> oppGhostData;
    std::shared_ptr<RaidBattleInfoWrapper> raidInfoWrapper;
};

} // namespace tav
