// What the resource pipeline reads of the settings, the player and the connection: the robo and
// weapon definitions behind the card and icon composites, the acquired robos, UI texts, the servers'
// addresses and the voice choice. Main backs it with GameSetting, UserDataWrapper, the application
// settings, HttpConnector and DataStorage.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tav {

// The fields of a robo definition that its pictures depend on.
struct RsrcRoboFacts {
    int32_t id = 0;
    // The robo whose art this one shows; below 0 its own.
    int32_t rsrc = -1;
    // 1 for a large robo.
    int8_t size = 0;
    int32_t weaponId = 0;
    // Above 0 for an evolution material: its rate in percent.
    int8_t evolutionRate = 0;
    bool organizeDisabled = false;
    int8_t rarity = 0;
};

class RsrcGameData {
public:
    virtual ~RsrcGameData() = default;

    virtual std::optional<RsrcRoboFacts> getRoboDef(int32_t roboId) const = 0;
    // The weapon's range type, 0 to 5; none for an unknown weapon.
    virtual std::optional<int> getWeaponRangeType(int32_t weaponId) const = 0;
    virtual bool isAcquiredRobo(int32_t roboId) const = 0;
    virtual std::string getUIText(const std::string& key) const = 0;

    // The static server's address of a resource path, under the base the login reply set.
    virtual std::string getResourceUrl(const std::string& path) const = 0;
    // The address of a path under the game server's own static folder; empty while there is no
    // connection, so the load fails like any request that reaches no server.
    virtual std::string getServletResourceUrl(const std::string& path) const = 0;
    // Whether the player chose to hear the event voices (the publisher edition asks).
    virtual bool isUsingEventVoice() const = 0;
};

} // namespace tav
