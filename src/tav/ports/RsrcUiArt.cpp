/*
 * Passes picture requests on to RsrcManager with the caller's callback. Cards and robo icons first
 * go through knows(), which looks the robo up in GameSetting; the other pictures are requested
 * without a check.
 */
#include "tav/ports/RsrcUiArt.h"

#include "tav/common/RsrcManager.h"
#include "tav/data/GameSetting.h"

#include "zokr/ZoLogger.h"

namespace tav {

bool RsrcUiArt::knows(int32_t roboId, bool needsWeapon)
{
    const auto def = GameSetting::getRoboDef(roboId);
    bool known = def != nullptr;
    // A card also needs the weapon's definition, unless the robo has organizeDisabled set, in
    // which case the robo's own definition is enough.
    if (known && needsWeapon && !def->organizeDisabled)
        known = GameSetting::getWeaponDef(def->weaponId) != nullptr;
    if (!known)
        zokr::ZoLogger::writeDebugLog("RsrcUiArt: no picture of the robo " + std::to_string(roboId));
    return known;
}

void RsrcUiArt::loadCard(int32_t roboId, PictureCallback cb)
{
    if (!knows(roboId, true)) {
        // This answer runs inside the call itself, so a caller must have its own state ready
        // before it asks.
        cb(nullptr);
        return;
    }
    RsrcManager::getInstance().loadCard(roboId, std::move(cb));
}

void RsrcUiArt::loadRoboIcon(int32_t roboId, PictureCallback cb)
{
    // An icon needs no weapon, so a robo whose weapon is undefined still gets its icon while its
    // card is answered with nullptr.
    if (!knows(roboId, false)) {
        cb(nullptr);
        return;
    }
    RsrcManager::getInstance().loadRoboIcon(roboId, std::move(cb));
}

void RsrcUiArt::loadCutin(int32_t rsrc, PictureCallback cb) { RsrcManager::loadCutin(rsrc, std::move(cb)); }

void RsrcUiArt::loadResultBattleItem(int32_t itemId, PictureCallback cb)
{
    RsrcManager::loadResultBattleItem(itemId, std::move(cb));
}

void RsrcUiArt::loadBoostBig(int32_t boostId, PictureCallback cb) { RsrcManager::loadBoostBig(boostId, std::move(cb)); }

void RsrcUiArt::loadChallengeCubeBig(int32_t cubeId, PictureCallback cb)
{
    RsrcManager::loadChallengeCubeBig(cubeId, std::move(cb));
}

void RsrcUiArt::loadLocaleImage(const std::string& name, PictureCallback cb)
{
    RsrcManager::loadLocaleImage(name, std::move(cb));
}

} // namespace tav
