// What the battle screen hands the battle's demos ("IntroPanel", "OutroPanel") that it opens by
// class name: the zone and campaign fought, the talk to play (none for a demo without talk), the
// leader robo shown, and the recorded opponent or the raid of a match or raid intro.
#pragma once

#include "tav/data/RaidBattleInfoWrapper.h"
#include "tav/data/compati/CampaignDef.h"
#include "tav/data/compati/GhostBattleData.h"
#include "tav/data/compati/TalkDef.h"
#include "tav/data/compati/ZoneDef.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace tav {

struct BattleDemoArguments {
    std::shared_ptr<ZoneDef> zonedef;
    std::shared_ptr<CampaignDef> campaigndef;
    std::shared_ptr<TalkDef> talk;
    int32_t leaderRoboId = 0;
    std::shared_ptr<GhostBattleData> ghostData;
    std::shared_ptr<RaidBattleInfoWrapper> raidInfoWrapper;

    // The state factory's makers take no argument: whoever opens a demo by class name leaves the
    // argument here, and the maker takes it, once.
    static void handOver(BattleDemoArguments args) { pending() = std::move(args); }
    static std::optional<BattleDemoArguments> take() { return std::exchange(pending(), std::nullopt); }

private:
    static std::optional<BattleDemoArguments>& pending()
    {
        static std::optional<BattleDemoArguments> waiting;
        return waiting;
    }
};

} // namespace tav
