// The stand-in's game: the sample game's definitions, read from the same description the settings
// compiler reads, and a small model of each player's holdings, so that the server and never the
// client decides what a request yields. The packet handlers (Packets*.cpp) read and change it.
#pragma once

#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/LoginPresentDef.h"
#include "tav/data/compati/StrellPacket.h"
#include "tav/data/compati/UserData.h"
#include "tav/data/compati/Value.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>

namespace standin {

// One player as the server keeps it: the record its login data carries (name, currencies,
// stamina, robos, decks, clears) is the holdings.
struct Player {
    int32_t uid = 0;
    std::string uiid;
    std::shared_ptr<tav::UserData> data;
    // The login-present days collected so far, and whether today's was given since the login.
    int32_t presentDays = 0;
    bool presentGiven = false;
    int32_t nextUniqueKey = 900000;
};

class GameModel {
public:
    // gameDirectory is the sample game's data/ folder; empty for a server without definitions.
    explicit GameModel(std::filesystem::path gameDirectory);

    // The home edition's definitions, read on first use; fails when the server has none.
    const tav::GameDef& def();
    // The login-present calendar the server hands out (data/server/login-presents.json).
    std::shared_ptr<tav::LoginPresentDef> loginPresents();

    // The player of a device id, made at first sight: a returning player named "Pilot" with the
    // members of `overrides` (the scenario's "player") over the defaults. A device id this server
    // handed out itself belongs to a fresh install: that player starts without a name.
    Player& playerOfDevice(const std::string& uiid, const nlohmann::json& overrides);
    // A device id the "uiid" servlet has handed out.
    void deviceIssued(const std::string& uiid) { issued_.insert(uiid); }
    Player* player(int32_t uid);

private:
    std::filesystem::path gameDirectory_;
    std::shared_ptr<tav::GameDef> def_;
    std::shared_ptr<tav::LoginPresentDef> loginPresents_;
    std::map<std::string, int32_t> devices_;
    std::set<std::string> issued_;
    std::map<int32_t, Player> players_;
    int32_t nextUid_ = 1;
};

// One packet as its handler sees it; extras are the extra responses the answer carries.
struct PacketCall {
    GameModel& game;
    Player& player;
    const tav::StrellPacket& packet;
    const nlohmann::json& scenario;
    tav::Value::List extras;
};

using PacketHandler = std::function<tav::Value(PacketCall&)>;

// Every packet the server answers from its model, by packet id. A packet without a handler (and
// without a scenario rule) is answered with null.
const std::map<int32_t, PacketHandler>& packetHandlers();

// The handlers of one family of packets, each in its own Packets<Family>.cpp.
void addLoginPackets(std::map<int32_t, PacketHandler>& handlers);
void addArrivalPackets(std::map<int32_t, PacketHandler>& handlers);
void addCubePackets(std::map<int32_t, PacketHandler>& handlers);
void addFirstRunPackets(std::map<int32_t, PacketHandler>& handlers);

} // namespace standin
