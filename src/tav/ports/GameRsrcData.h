// The resource catalogue's reads of the robo and weapon definitions, the acquired robos and the
// UI texts.
#pragma once

#include "tav/common/RsrcGameData.h"

namespace tav {

class GameRsrcData : public RsrcGameData {
public:
    std::optional<RsrcRoboFacts> getRoboDef(int32_t roboId) const override;
    std::optional<int> getWeaponRangeType(int32_t weaponId) const override;
    bool isAcquiredRobo(int32_t roboId) const override;
    std::string getUIText(const std::string& key) const override;
};

} // namespace tav
