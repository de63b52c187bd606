// What a player holds, as the client's model and the stand-in's record each tell it: coins,
// premium currency (paid and free), stamina, gacha tickets, material and battle items, robos,
// rank, upgrades and the boosts' rest times. The scripted play compares the two after every reply
// of the stand-in.
#pragma once

#include "tav/data/compati/UserData.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace play {

class HoldingsCheck {
public:
    // A holding as a text to compare and to show; a count-down also by its rest times, which the
    // two sides may see a few frames apart: the stand-in counts from the request, the client from
    // the frame that handled the reply.
    struct Holding {
        std::string text;
        std::optional<std::vector<int64_t>> restMs;
    };
    // Each holding by its name.
    using Holdings = std::map<std::string, Holding>;
    // How far two rest times may lie apart and still be the same count-down.
    static constexpr int64_t REST_SLACK_MS = 1000;

    // The holdings of a record, its stamina and boosts as the record gives them.
    static Holdings of(const tav::UserData& data);
    // The record of the player with that uid in the stand-in's state (its --state file), with its
    // stamina charged by the stand-in's rule, less the rank-ups' grants no reply has told yet, and
    // its boosts run down up to the program's time; none for a player the state does not hold.
    static std::optional<tav::UserData> standinRecord(const nlohmann::json& state, int32_t uid, int64_t nowWallMs,
                                                      int32_t staminaChargeMs);
    // "coins: the client holds 2900, the stand-in 3000", a line for each holding that differs.
    static std::vector<std::string> differences(const Holdings& client, const Holdings& standin);
};

} // namespace play
