// The world map on the title's rig: the sample game's compiled settings, the stand-in's model of a
// returning player logged in, the world map's pictures, and stand-ins in the seats of every screen
// and dialog that the world map opens and that are not built yet.
#pragma once

#include "support/TitleRig.h"

#include "tav/world/WorldGameState.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace strelltest {

struct WorldRig : TitleRig {
    explicit WorldRig(const nlohmann::json& scenario = nlohmann::json::object());
    ~WorldRig();

    // The sample game's home settings as the client has them installed.
    void useSampleGame();
    // Logs a returning device in against the stand-in and takes the player data its model answers.
    void loginPlayer();
    // Packages the world map's stage pictures and sizes the zone pictures.
    void prepareWorld();
    // Builds a world map, waits for its loads and switches to it.
    std::shared_ptr<tav::WorldGameState> showWorld(int32_t lastRank = 0, int32_t rewardMetal = 0);
    // The world map on top, once built.
    std::shared_ptr<tav::WorldGameState> topWorld() const;
    // Taps a zone and waits for the stage-start dialog to slide in; none when it does not open.
    std::shared_ptr<tav::StartZoneDialog> openZone(int32_t zoneId);
};

} // namespace strelltest
