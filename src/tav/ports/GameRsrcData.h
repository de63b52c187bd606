// The resource pipeline's reads of the robo and weapon definitions, the acquired robos, the UI
// texts, the servers' addresses and the voice choice.
#pragma once

#include "tav/common/RsrcGameData.h"

namespace tav {

class GameRsrcData : public RsrcGameData {
public:
    std::optional<RsrcRoboFacts> getRoboDef(int32_t roboId) const override;
    std::optional<int> getWeaponRangeType(int32_t weaponId) const override;
    bool isAcquiredRobo(int32_t roboId) const override;
    std::string getUIText(const std::string& key) const override;
    std::string getResourceUrl(const std::string& path) const override;
    std::string getServletResourceUrl(const std::string& path) const override;
    bool isUsingEventVoice() const override;
};

} // namespace tav
