// A battle mode played headless against the stand-in server: the server's sample game answers the
// mode's packets, the client's field runs on a battle-field rig whose robos carry the sample game's
// ids, and the result screens and lobbies are stand-ins that keep what the mode handed them.
#pragma once

#include "support/BattleFieldRig.h"
#include "support/NetHarness.h"

#include "tav/battle/BattleArranger.h"
#include "tav/data/compati/Value.h"

#include <nlohmann/json.hpp>

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace strelltest {

struct ModeNetRig {
    explicit ModeNetRig(const nlohmann::json& scenario);
    ~ModeNetRig();

    // The reply to a packet with ints, or null after 10 s.
    tav::Value send(int32_t type, std::vector<int32_t> ints = {});
    // The battle runs on the mode from now on.
    void play(std::shared_ptr<tav::BattleArranger> arranger);
    // Frames of `step` ms, with the connection served between them, until the condition holds;
    // false after 20 s of real time.
    bool runUntil(const std::function<bool()>& condition, uint32_t step = 16);
    // Frames of `step` ms for `ms`, the connection served between them.
    void run(uint32_t ms, uint32_t step = 16);
    // The packets of that type the server received, as its log has them ({"ints", "obj0", ...}).
    std::vector<nlohmann::json> packets(int32_t type);
    // The argument last given to a screen or dialog of that class name; empty while none.
    std::any shown(const std::string& className) const;

    NetHarness net;
    BattleFieldRig rig;
    std::map<std::string, std::any> opened;
};

} // namespace strelltest
