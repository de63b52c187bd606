// What the world map and the lobbies hand the battle screen ("BattleGameState") that they open by
// class name: the zone entry's records. Exactly one mode follows from them: a raid when raidInfo
// is set, else a match when ghostData is set, else the campaign `index` of the zone.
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
#include <utility>
#include <vector>

namespace tav {

struct BattleArguments {
    std::shared_ptr<ZoneDef> zonedef;
    // The campaign's index in the zone's campaigns; 0 for matches and raids.
    uint32_t index = 0;
    std::shared_ptr<BattleDeckData> deckData;
    std::shared_ptr<UserProfileData> supporter;
    std::optional<std::vector<std::shared_ptr<CampaignEscapeEnemyParam>>> escapeEnemys;
    std::shared_ptr<GhostBattleData> ghostData;
    std::shared_ptr<RaidBattleInfoWrapper> raidInfoWrapper;

    // The state factory's makers take no argument: whoever opens "BattleGameState" by class name leaves the
    // argument here, and the maker takes it, once.
    static void handOver(BattleArguments args) { pending() = std::move(args); }
    static std::optional<BattleArguments> take() { return std::exchange(pending(), std::nullopt); }

private:
    static std::optional<BattleArguments>& pending()
    {
        static std::optional<BattleArguments> waiting;
        return waiting;
    }
};

} // namespace tav
