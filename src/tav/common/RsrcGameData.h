// What the resource catalogue reads of the settings and the player: the robo and weapon
// definitions behind the card and icon composites, the acquired robos and UI texts. Main backs it
// with GameSetting and UserDataWrapper.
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
};

} // namespace tav
