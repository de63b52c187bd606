#pragma once

#include "tav/data/RaidBattleInfoWrapper.h"
#include "tav/data/compati/BattleDeckData.h"
#include "tav/data/compati/CampaignEscapeEnemyParam.h"
#include "tav/data/compati/GhostBattleData.h"
#include "tav/data/compati/UserProfileData.h"
#include "tav/data/compati/ZoneDef.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tav {

// "BattleGameState": the zone entry's records the world map and the lobbies open a battle with.
// Exactly one mode follows from them: a raid when raidInfoWrapper is set, else a match when
// ghostData is set, else the campaign `index` of the zone.
struct BattleArguments {
    std::shared_ptr<ZoneDef> zonedef;
    // The campaign's index in the zone's campaigns; 0 for matches and raids.
    uint32_t index = 0;
    std::shared_ptr<BattleDeckData> deckData;
    std::shared_ptr<UserProfileData> supporter;
    std::optional<std::vector<std::shared_ptr<CampaignEscapeEnemyParam>>> escapeEnemys;
    std::shared_ptr<GhostBattleData> ghostData;
    std::shared_ptr<RaidBattleInfoWrapper> raidInfoWrapper;
};

} // namespace tav
