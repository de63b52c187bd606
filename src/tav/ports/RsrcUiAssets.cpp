/*
 * Routes the UI's requests for pictures, sounds and fonts to RsrcManager, which answers through
 * the callback moved on to it. Only cards and robo icons are checked against GameSetting first, by
 * knows(). Built-in pictures take another path: readBuiltIn returns its bitmap directly, without a
 * callback and without RsrcManager.
 */
#include "tav/ports/RsrcUiAssets.h"

#include "tav/common/RsrcManager.h"
#include "tav/data/GameSetting.h"

#include "zokr/ZoLogger.h"

namespace tav {

void RsrcUiAssets::loadUI(const std::string& name, PictureCallback cb) { RsrcManager::loadUI(name, std::move(cb)); }

void RsrcUiAssets::loadLocaleUI(const std::string& name, PictureCallback cb)
{
    RsrcManager::loadLocaleUI(name, std::move(cb));
}

void RsrcUiAssets::loadDialogPicture(const std::string& path, PictureCallback cb)
{
    RsrcManager::loadDialogPicture(path, std::move(cb));
}

// Decides from the definitions alone and starts no load. The robo must be defined; with
// needsWeapon its weapon must be too, except where organizeDisabled is set. A refusal leaves a
// debug log line with the robo's id, which helps to explain an empty picture.
bool RsrcUiAssets::knows(int32_t roboId, bool needsWeapon)
{
    const auto def = GameSetting::getRoboDef(roboId);
    bool known = def != nullptr;
    if (known && needsWeapon && !def->organizeDisabled)
        known = GameSetting::getWeaponDef(def->weaponId) != nullptr;
    if (!known)
        zokr::ZoLogger::writeDebugLog("RsrcUiAssets: no picture of the robo " + std::to_string(roboId));
    return known;
}

// A refused robo is answered with nullptr before this returns, so the callback may run earlier
// than the caller's next statement. The callback is moved only on the accepted path, and therefore
// runs here at most once.
void RsrcUiAssets::loadCard(int32_t roboId, PictureCallback cb)
{
    if (!knows(roboId, true)) {
        cb(nullptr);
        return;
    }
    RsrcManager::getInstance().loadCard(roboId, std::move(cb));
}

// Asks for the robo's definition only, so a missing weapon definition does not hold back the icon.
void RsrcUiAssets::loadRoboIcon(int32_t roboId, PictureCallback cb)
{
    if (!knows(roboId, false)) {
        cb(nullptr);
        return;
    }
    RsrcManager::getInstance().loadRoboIcon(roboId, std::move(cb));
}

void RsrcUiAssets::loadCutin(int32_t rsrc, PictureCallback cb) { RsrcManager::loadCutin(rsrc, std::move(cb)); }

void RsrcUiAssets::loadBattleItem(int32_t itemId, PictureCallback cb)
{
    RsrcManager::loadBattleItem(itemId, std::move(cb));
}

void RsrcUiAssets::loadSmallBattleItem(int32_t itemId, PictureCallback cb)
{
    RsrcManager::loadSmallBattleItem(itemId, std::move(cb));
}

void RsrcUiAssets::loadResultBattleItem(int32_t itemId, PictureCallback cb)
{
    RsrcManager::loadResultBattleItem(itemId, std::move(cb));
}

void RsrcUiAssets::loadBoost(int32_t boostId, PictureCallback cb) { RsrcManager::loadBoost(boostId, std::move(cb)); }

void RsrcUiAssets::loadUpgrade(int32_t upgradeId, PictureCallback cb) { RsrcManager::loadUpgrade(upgradeId, std::move(cb)); }

void RsrcUiAssets::loadBg(int32_t fieldId, PictureCallback cb) { RsrcManager::loadBg(fieldId, std::move(cb)); }

void RsrcUiAssets::loadBoostBig(int32_t boostId, PictureCallback cb)
{
    RsrcManager::loadBoostBig(boostId, std::move(cb));
}

void RsrcUiAssets::loadChallengeCube(int32_t cubeId, PictureCallback cb)
{
    RsrcManager::loadChallengeCube(cubeId, std::move(cb));
}

void RsrcUiAssets::loadChallengeCubeBig(int32_t cubeId, PictureCallback cb)
{
    RsrcManager::loadChallengeCubeBig(cubeId, std::move(cb));
}

void RsrcUiAssets::loadLocaleImage(const std::string& name, PictureCallback cb)
{
    RsrcManager::loadLocaleImage(name, std::move(cb));
}

// The manager takes voices by name, so the id goes over as plain decimal text without padding: 7
// becomes "7".
void RsrcUiAssets::loadVoice(int32_t voiceId, UrlCallback cb)
{
    RsrcManager::loadVoice(std::to_string(voiceId), std::move(cb));
}

void RsrcUiAssets::loadBattoleVoice(int32_t voiceId, UrlCallback cb)
{
    RsrcManager::loadBattoleVoice(std::to_string(voiceId), std::move(cb));
}

void RsrcUiAssets::loadMP3(const std::string& path, UrlCallback cb)
{
    RsrcManager::getInstance().loadMP3(path, std::move(cb));
}

void RsrcUiAssets::loadFont(const std::string& path, FontCallback cb) { RsrcManager::loadFont(path, std::move(cb)); }

// An empty optional is the way to say that there is no such picture, so callers must test the
// result before using it.
std::optional<plat::Bitmap> RsrcUiAssets::readBuiltIn(const std::string& name)
{
    return UiPorts::readPackagedBuiltIn(name);
}

} // namespace tav
