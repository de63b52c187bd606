// The robo sprites' reads of the robo and weapon definitions of the current settings.
#pragma once

#include "tav/common/RoboArtSource.h"

namespace tav {

class SettingsRoboArt : public RoboArtSource {
public:
    std::optional<RoboArt> getRoboDef(int32_t id) const override;
    std::optional<WeaponArt> getWeaponDef(int32_t id) const override;
};

} // namespace tav
