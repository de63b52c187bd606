/*
 * Looks definitions up in GameSetting and repacks just the fields that drawing needs.
 */
#include "tav/ports/SettingsRoboArt.h"

#include "tav/data/GameSetting.h"

namespace tav {

std::optional<RoboArt> SettingsRoboArt::getRoboDef(int32_t id) const
{
    // Without current settings there is nothing to look up, so this gives the same empty answer as
    // an unknown id.
    const auto def = GameSetting::def ? GameSetting::getRoboDef(id) : nullptr;
    if (!def)
        return std::nullopt;
    return RoboArt{def->id, def->rsrc, def->scale, def->weaponId};
}

std::optional<WeaponArt> SettingsRoboArt::getWeaponDef(int32_t id) const
{
    const auto def = GameSetting::def ? GameSetting::getWeaponDef(id) : nullptr;
    if (!def)
        return std::nullopt;
    return WeaponArt{def->muzzle, def->impact};
}

} // namespace tav
