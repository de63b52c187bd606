// The whole road on the world map's rig: the build's packaged files, the sample game's settings as
// a download of the stand-in, the real title dialogs, talk, world map, battle and result screens in
// their seats (only the screens not built yet stay stand-ins), the battle seeded, and the battle's
// frames run in lockstep with the stand-in (each request answered before the next frame) so that a
// battle can be recorded and played again frame for frame.
#pragma once

#include "support/BattleRecording.h"
#include "support/WorldRig.h"

#include "tav/battle/BattleGameState.h"
#include "tav/data/arguments/BattleArguments.h"

#include "platform/app/AppEvent.h"
#include "zokr/Zo.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tav {
class RoboCardSprite;
class SectionSprite;
}

namespace strelltest {

struct RoadRig : WorldRig {
    static constexpr uint64_t BATTLE_SEED = 0x5EED0041;
    // The settings version the stand-in announces, newer than the installed one.
    static constexpr int32_t SERVER_VERSION = INSTALLED_VERSION + 1;

    explicit RoadRig(nlohmann::json scenario = nlohmann::json::object());
    ~RoadRig();

    // ---- up to the world map ----

    // A fresh install: a local record in Japanese and no device id.
    void freshInstall();
    // From the title's start button: the agreement, the typed name, the opening talk tapped
    // through, up to the world map current with its arrival's dialogs answered; none when it does
    // not come. The index of the last talk line seen goes to lastTalkLine.
    std::shared_ptr<tav::WorldGameState> newPlayerToWorld(const std::string& name, int* lastTalkLine = nullptr);
    // The zone tapped, the campaign row held, deck A taken in the deck chooser (closed with the back
    // key), the start button pressed, up to the battle screen current; none when it does not come.
    std::shared_ptr<tav::BattleGameState> startStage(int32_t zoneId, size_t campaignRow);
    // The zone entered as the world map enters it, straight into the battle screen, for a player
    // already logged in (a replay's start).
    std::shared_ptr<tav::BattleGameState> enterStage(int32_t zoneId, int32_t campaign);

    // The back key pressed and released, a frame after each.
    void backKey();

    // ---- the battle, by pointer ----

    // One frame of the battle: the engine, then the connection until no request is in flight. 0 ms
    // is a player's pace: 16 ms frames with every fifth one a millisecond longer.
    void battleFrame(uint32_t ms = 0);
    void battleFrames(uint32_t ms);
    // A pointer event handed to the engine, then a frame.
    void pointer(plat::AppEventType type, double x, double y);
    void tapAt(double x, double y);
    // The card dragged from its slot onto the cell in steps.
    void drag(const tav::RoboCardSprite& card, const tav::SectionSprite& cell);
    // Drags the first resting card the energy covers onto the first cell it fits; false when none.
    bool placeCard();
    // A card placed, then every robo of the player's grid brought to 0 HP: the battle on the top
    // battle screen is lost; false when no card came to hand or the battle did not end.
    bool loseBattle();
    // Taps a player robo whose skill is ready, then an enemy; false when none is ready.
    bool useReadySkill();
    // Taps the line of a talk on top (the battle's intro or outro talk); false when none shows or
    // the last tap was too recent.
    bool tapTalk();
    // Plays by placing cards and using skills until `done` holds or limitMs of game time passed.
    bool fight(const std::function<bool()>& done, uint32_t limitMs);
    // Battle frames (with a talk on top tapped through) until the condition holds or limitMs of
    // game time passed.
    bool battleUntil(const std::function<bool()>& done, uint32_t limitMs);
    // The state of that class once it is on top with no loading dialog over it (limitMs of game
    // time at most), after settleMs more of battle frames for its entry; none when it never came.
    template <class T> std::shared_ptr<T> settledOnTop(uint32_t limitMs = 10000, uint32_t settleMs = 600)
    {
        std::shared_ptr<T> found;
        battleUntil([&] {
            found = std::dynamic_pointer_cast<T>(zokr::Zo::state());
            return found && loadingDialogs() == 0;
        }, limitMs);
        if (found)
            battleFrames(settleMs);
        return found;
    }

    // ---- recording and replay ----

    // From the battle's current frame on, frames, inputs, checksums and packets go into `recording`.
    void startRecording(bool playerImmortal);
    void stopRecording();
    // The recording's frames and inputs played on the current battle screen; what came of it.
    BattleRecording replay(const BattleRecording& recorded);

    // ---- after the battle ----

    // Taps through the result screens (and a talk after the stage) until a new world map is current.
    std::shared_ptr<tav::WorldGameState> tapThroughResults(const std::shared_ptr<tav::WorldGameState>& before);
    // The talks the last tapThroughResults met on its way, in their order.
    std::vector<int32_t> talksTapped;

    std::shared_ptr<tav::BattleGameState> battle;
    // The arguments the last battle screen was opened with.
    tav::BattleArguments entered;
    std::optional<BattleRecording> recording;

private:
    void note(const BattleRecording::Input& input);
    std::shared_ptr<tav::WorldGameState> worldAfterArrival();

    size_t packetsBefore_ = 0;
    size_t framesRun_ = 0;
    std::optional<size_t> lastSkillTry_;
    std::optional<size_t> lastTalkTap_;
    int32_t zone_ = 0;
    int32_t campaign_ = 0;
};

} // namespace strelltest
