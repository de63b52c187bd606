// The world map on the title's rig: the sample game's compiled settings, the stand-in's model of a
// returning player logged in, the world map's pictures, stand-ins in the seats of every screen
// and dialog that the world map opens and that are not built yet, and the walk through whatever
// dialogs an arrival opens, answering each as a player would.
#pragma once

#include "support/TitleRig.h"

#include "tav/world/WorldGameState.h"

#include "zokr/Zo.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tav {
struct UserData;
}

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
    // Packages what the garage loads: the robos' skeletons, the level-up effect and the planets'
    // field backgrounds, with cards at the size of the composed ones.
    void prepareGarage();
    // Builds a world map, waits for its loads and switches to it.
    std::shared_ptr<tav::WorldGameState> showWorld(int32_t lastRank = 0, int32_t rewardMetal = 0);
    // The world map on top, once built.
    std::shared_ptr<tav::WorldGameState> topWorld() const;
    // Taps a zone and waits for the stage-start dialog to slide in; none when it does not open.
    std::shared_ptr<tav::StartZoneDialog> openZone(int32_t zoneId);

    // A logged-in session for a player made in the rig's own model (the stand-in numbers players
    // from 1 in the order it first sees them, so the model's player takes uid 1).
    void loginSession();
    // The player as the stand-in's model holds it now, asked for as a login asks; none when it
    // did not answer.
    std::shared_ptr<tav::UserData> standinPlayer();
    // The stand-in's request texts of the purchase packets so far, in order.
    std::vector<std::string> sentReceipts();
    // The dialogs that come on top, each answered (its confirming choice) as it shows, until
    // none has come for a while: the seat's name, "MessageDialog <kind> <text>" or the class
    // name. `answer` may answer a dialog itself and return true.
    std::vector<std::string> walkDialogs(int maxDialogs = 12,
                                         const std::function<bool(const std::string&)>& answer = {});
    // The state of that class once it is on top, loaded and no request is under way, after 400 ms
    // more for its motions; throws saying what is on top instead.
    template <class S> std::shared_ptr<S> waitForTop()
    {
        std::shared_ptr<S> found;
        settleOn([&] {
            found = std::dynamic_pointer_cast<S>(zokr::Zo::states().back());
            return found != nullptr;
        });
        return found;
    }
    void settleOn(const std::function<bool()>& onTop);
};

} // namespace strelltest
